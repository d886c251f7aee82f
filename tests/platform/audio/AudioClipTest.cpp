// Decoding WAV and OGG clips from resources, and what a missing or broken clip does.

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::AudioClip;

// Loads audio fixtures through the resource system and checks the decoded format, length and
// loudness, then passes raw bytes straight to the decoders. The fixture registers the audio loader
// on its own Resources object before each test, as Load depends on it. A failed Load gives null
// and a log line, whereas the decoders themselves throw.
class AudioClipTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::RegisterAudioAssets(resources); }
    engine::Resources resources{Fixture("audio")};
};

TEST_F(AudioClipTest, WavAndOggDecodeWithTheirFormat) {
    struct Case {
        const char* path;
        int channels;
        int frequency;
        float seconds;
    };
    // The two tone files differ in rate and length, so the expected numbers also show which one a
    // path without extension picked.
    const Case cases[] = {
        {"tone", 1, 22050, 0.25f},     // .wav found first
        {"tone.ogg", 1, 44100, 1.0f},  // Vorbis
        {"stereo8", 2, 11025, 0.5f},   // 8-bit unsigned, two channels
    };
    for (const Case& c : cases) {
        const auto clip = resources.Load<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        EXPECT_EQ(clip->channels, c.channels) << c.path;
        EXPECT_EQ(clip->frequency, c.frequency) << c.path;
        EXPECT_NEAR(clip->length(), c.seconds, 0.01f) << c.path;
        // The clip keeps the path as it was asked for, without the extension that was found.
        EXPECT_EQ(clip->path, c.path);
        // The peak is checked between two bounds, as lossy decoding does not give exact samples.
        const auto loudest = *std::max_element(clip->samples.begin(), clip->samples.end());
        EXPECT_GT(loudest, 8000) << c.path << " holds a tone, not silence";
        EXPECT_LT(loudest, 20000) << c.path << " at half volume";
    }
}

TEST_F(AudioClipTest, MissingOrBrokenClipsAreOneErrorLineEachAndNoClip) {
    engine::LogCapture log;
    EXPECT_EQ(resources.Load<AudioClip>("sounds/none"), nullptr);
    // Asking again for the same missing clip must not log again: three failed loads leave two
    // lines.
    EXPECT_EQ(resources.Load<AudioClip>("sounds/none"), nullptr);
    EXPECT_EQ(resources.Load<AudioClip>("broken"), nullptr);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("sounds/none"), std::string::npos);
    EXPECT_NE(log.errors[1].find("broken"), std::string::npos);
    EXPECT_NE(log.errors[1].find("no format chunk"), std::string::npos);
}

TEST(AudioDecodeTest, TruncatedAndUnsupportedWavData) {
    // A 16-bit mono header whose data chunk claims more than the file holds.
    std::vector<std::uint8_t> wav = {
        'R', 'I', 'F', 'F', 0,   0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ',
        16,  0,   0,   0,   1,   0,   1,   0,   0x44, 0xAC, 0,   0,   0x88, 0x58, 1,    0,
        2,   0,   16,  0,   'd', 'a', 't', 'a', 100,  0,    0,   0,   0x10, 0x00, 0xF0, 0xFF};
    // The chunk claims 100 bytes but only four follow. They form two little-endian samples: 0x0010
    // is 16 and 0xFFF0 is -16.
    const AudioClip clip = AudioClip::FromWav(wav);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{16, -16})) << "keeps what is there";

    // Offset 20 holds the format tag: 12 bytes of RIFF header and 8 of chunk header come before
    // the format fields.
    wav[20] = 2;  // ADPCM
    EXPECT_THROW(AudioClip::FromWav(wav), std::runtime_error);
    // Starts like an Ogg page but ends after six bytes, so there is no stream to open.
    EXPECT_THROW(AudioClip::FromOgg({'O', 'g', 'g', 'S', 0, 0}), std::runtime_error);
}

}  // namespace
}  // namespace nftest
