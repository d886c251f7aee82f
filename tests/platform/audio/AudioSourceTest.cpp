// Audio sources on the silent device: play, one-shots, playing while active, the listener.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;
using engine::Vec3;

// Drives AudioSource and checks two records that Audio offers: played(), the list of sounds
// started, which stays after they end, and the null device's voices(), those not yet over. Clips
// hold zero samples of a chosen length, and a plain Step() advances 0.02 s, so whether a voice has
// ended follows from the step count. Changes made to a source after it starts, and the listener's
// place, are read back after a step that carries them to the device.
std::shared_ptr<AudioClip> Clip(const std::string& path, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->frequency = 1000;
    // At 1000 samples a second the count is the length in milliseconds: 0.5 s gives 500.
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000.0f), 0);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Sounds", [&](engine::Scene& s) {
            auto& object = s.CreateObject("Speaker");
            object.transform().SetPosition({1, 2, 3});
            source = &object.AddComponent<AudioSource>();
            // Off, so that loading the scene plays nothing and each test starts with an empty
            // played list.
            source->playOnAwake = false;
            source->clip = shot;
        });
    }
    Audio& audio() { return Audio::Of(*t); }
    std::size_t voices() { return audio().nullDevice()->voices().size(); }

    TestEngine t;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> shot = Clip("sounds/shot", 0.1f);
    std::shared_ptr<AudioClip> hit = Clip("sounds/hit", 0.5f);
};

TEST_F(AudioSourceTest, PlayRecordsTheClipAtTheSourcePositionAndEndsWithTheClip) {
    source->volume = 0.5f;
    source->Play();
    ASSERT_EQ(audio().played().size(), 1u);
    const Audio::Played& played = audio().played()[0];
    EXPECT_EQ(played.clip, "sounds/shot");
    EXPECT_EQ(played.source, "Speaker");
    EXPECT_EQ(played.position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FALSE(played.oneShot);
    EXPECT_TRUE(source->isPlaying());
    t.Step(4);  // 0.08 s of the 0.1 s clip
    EXPECT_TRUE(source->isPlaying());
    // Six steps make 0.12 s, past the clip's end.
    t.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayedNamesStayReadableAcrossTheKeptNameBlocks) {
    // Paths that fill more than one of the audio's blocks of names, and one longer than a block.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 40; ++i) {
        // The letters repeat after 26 clips, so the index added at the end keeps the paths
        // different; the 40 paths come to over 24,000 characters.
        const std::string name(600, static_cast<char>('a' + i % 26));
        clips.push_back(Clip("sounds/" + name + std::to_string(i), 0.01f));
    }
    clips.push_back(Clip("sounds/" + std::string(20000, 'z'), 0.01f));
    clips.push_back(Clip("sounds/after", 0.01f));
    for (const auto& clip : clips) {
        source->PlayOneShot(clip);
    }
    // Played a second time after all the others, to see whether its name is found again.
    source->PlayOneShot(clips[0]);
    const std::vector<Audio::Played>& played = audio().played();
    ASSERT_EQ(played.size(), clips.size() + 1);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(played[i].clip, clips[i]->path) << i;
        EXPECT_EQ(played[i].source, "Speaker") << i;
    }
    // Compares addresses, not text: the last entry points at the characters stored for the first.
    EXPECT_EQ(played.back().clip.data(), played[0].clip.data()) << "a name is kept once";
}

TEST_F(AudioSourceTest, PlayRestartsWhileOneShotsOverlay) {
    source->Play();
    source->Play();
    EXPECT_EQ(voices(), 1u) << "a restart, not a second voice";
    source->PlayOneShot(hit);
    source->PlayOneShot(hit, 0.5f);
    EXPECT_EQ(voices(), 3u);
    EXPECT_EQ(source->voiceCount(), 3);
    EXPECT_TRUE(audio().played().back().oneShot);
    EXPECT_FLOAT_EQ(audio().played().back().volume, 0.5f);
    // Ends the voice of Play() alone; the two hits of 0.5 s run out in the 30 steps below, 0.6 s.
    source->Stop();
    EXPECT_EQ(voices(), 2u) << "stopping leaves the one-shots playing";
    t.Step(30);
    EXPECT_EQ(voices(), 0u);
    EXPECT_EQ(source->voiceCount(), 0);
}

TEST_F(AudioSourceTest, VoicesFollowTheSourcesVolumeAndPosition) {
    source->loop = true;
    source->Play();
    // Set after Play(), so the voice can show the new values only if the step passes them on.
    source->volume = 0.2f;
    source->transform().SetPosition({5, 0, 0});
    t.Step();
    const auto active = audio().nullDevice()->voices();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_FLOAT_EQ(active[0].voice.gain, 0.2f);
    EXPECT_EQ(active[0].voice.position, Vec3(5, 0, 0));
    EXPECT_TRUE(active[0].voice.loop);
}

// Only sources with a voice are followed each frame: one whose voices ended is followed
// again from its next sound, and a re-enabled one as well.
TEST_F(AudioSourceTest, ASourceFallenSilentIsFollowedAgainWhenItSoundsAnew) {
    source->PlayOneShot(shot);
    t.Step(10);
    ASSERT_EQ(voices(), 0u);
    for (bool reenable : {false, true}) {
        if (reenable) {
            source->SetEnabled(false);
            source->SetEnabled(true);
        }
        source->transform().SetPosition({0, 0, 0});
        source->loop = true;
        source->Play();
        // Moved after Play(), so the voice is here only if the source is followed again. The z of
        // the second round differs from the first, so an old position cannot pass.
        source->transform().SetPosition({7, 0, reenable ? 1.0f : 0.0f});
        t.Step();
        const auto active = audio().nullDevice()->voices();
        ASSERT_EQ(active.size(), 1u);
        EXPECT_EQ(active[0].voice.position, Vec3(7, 0, reenable ? 1.0f : 0.0f));
        source->Stop();
        // Gives the stopped source a frame in which it is silent before the next round starts it
        // again.
        t.Step();
    }
}

TEST_F(AudioSourceTest, ALoopedSourcePlaysExactlyWhileItsObjectIsActive) {
    auto& object = source->gameObject();
    object.SetActive(false);
    source->playOnAwake = true;
    source->loop = true;
    source->PlayOneShot(hit);
    EXPECT_TRUE(audio().played().empty()) << "an inactive source plays nothing";

    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // 2 s, twenty times the clip's 0.1 s.
    t.Step(100);
    EXPECT_TRUE(source->isPlaying()) << "looped";
    source->PlayOneShot(hit);
    object.SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(voices(), 0u) << "deactivation silences one-shots too";
    object.SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // One for each activation through playOnAwake and one for the one-shot between them; the one
    // asked for while inactive left no entry.
    EXPECT_EQ(audio().played().size(), 3u);
}

TEST_F(AudioSourceTest, NoClipIsSilence) {
    source->clip = nullptr;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(audio().played().empty());
    EXPECT_FALSE(source->isPlaying());
}

// The list of sounding sources starts with room for 256 and stays in registration order: the
// sources sounding past that room, started newest first so each goes to the front, are all
// followed, each voice where its own source is.
TEST(AudioSoundingTest, MoreSourcesThanTheListsRoomSoundAtOnceAndAllAreFollowed) {
    TestEngine t;
    std::vector<AudioSource*> sources;
    t.LoadScene("Crowd", [&](engine::Scene& s) {
        for (int i = 0; i < 300; ++i) {
            auto& object = s.CreateObject("Speaker" + std::to_string(i));
            sources.push_back(&object.AddComponent<AudioSource>());
            sources.back()->playOnAwake = false;
        }
    });
    const auto clip = Clip("sounds/hit", 1.0f);
    for (auto it = sources.rbegin(); it != sources.rend(); ++it) {
        (*it)->PlayOneShot(clip);
    }
    // Moved only after all have started, so a voice that is not followed would still report its
    // old place.
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sources[i]->transform().SetPosition({static_cast<float>(i), 0, 0});
    }
    t.Step();
    const auto active = Audio::Of(*t).nullDevice()->voices();
    ASSERT_EQ(active.size(), sources.size());
    std::vector<float> xs;
    for (const auto& voice : active) {
        xs.push_back(voice.voice.position.x);
    }
    // The voices' order need not be the sources' order; once sorted, they must read 0, 1, 2 up to
    // 299, which a missing or doubled position would break.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        ASSERT_EQ(xs[i], static_cast<float>(i)) << "every source's voice follows it";
    }
}

TEST(AudioListenerTest, TheListenerFollowsItsObjectElseTheMainCamera) {
    TestEngine t;
    engine::GameObject* camera = nullptr;
    engine::GameObject* ears = nullptr;
    t.LoadScene("Ears", [&](engine::Scene& s) {
        camera = &s.CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0, 10, -10});
        ears = &s.CreateObject("Ears");
        ears->transform().SetPosition({3, 0, 0});
        // Inactive before the listener is added, so the camera is the one used in the first step.
        ears->SetActive(false);
        ears->AddComponent<engine::AudioListener>();
    });
    Audio::Of(*t);
    t.Step();
    EXPECT_EQ(Audio::Of(*t).nullDevice()->listenerPosition(), Vec3(0, 10, -10));
    ears->SetActive(true);
    t.Step();
    EXPECT_EQ(Audio::Of(*t).nullDevice()->listenerPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(Audio::Of(*t).listenerPosition(), Vec3(3, 0, 0));
}

TEST_F(AudioSourceTest, APauseHoldsTheVoicesPlayingAndResumesThemWithTheirTimeLeft) {
    source->clip = hit;  // 0.5 s
    source->Play();
    t.Step(10);  // 0.2 s
    t->SetPauseReason("menu", true);
    // 1 s, twice the clip's length: the voice would have ended if its time ran on.
    t.Step(50);
    ASSERT_EQ(voices(), 1u);
    EXPECT_TRUE(audio().nullDevice()->voices()[0].paused);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(shot);  // a menu's click plays while paused
    ASSERT_EQ(voices(), 2u);
    // Index 1 is the click, started after the held voice at index 0.
    EXPECT_FALSE(audio().nullDevice()->voices()[1].paused);
    // 0.12 s, longer than the click's 0.1 s.
    t.Step(6);
    EXPECT_EQ(voices(), 1u) << "the click ended, the held voice did not";
    t->SetPauseReason("menu", false);
    t.Step(14);  // 0.28 s of the 0.3 s left
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(audio().nullDevice()->voices()[0].paused);
    // 0.32 s since the pause ended, past the 0.3 s that were left.
    t.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace nftest
