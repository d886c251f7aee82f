/*
 * Turns sound files into 16-bit samples. The loader resolves a path, reads the whole file and
 * picks a decoder by its first four bytes; FromWav walks the chunks, checks the format and
 * converts each sample through ToInt16. Decoders report trouble by throwing, which the loader
 * turns into a logged error and a null clip.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// Assembles the value byte by byte, lowest first, so neither the host's byte order nor the
// alignment of `p` matters: 44 AC 00 00 (hex) gives 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8u) |
           (static_cast<std::uint32_t>(p[2]) << 16u) | (static_cast<std::uint32_t>(p[3]) << 24u);
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8u));
}

// Converts one little-endian sample to 16 bits. The caller must ensure that `p` has bits / 8
// readable bytes and that the format is one FromWav accepts.
std::int16_t ToInt16(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f = 0.0f;
        std::memcpy(&f, p, sizeof f);
        // Clamped before scaling, as a louder value would not fit the result; 0.5 becomes 16383.
        f = f > 1.0f ? 1.0f : (f < -1.0f ? -1.0f : f);
        return static_cast<std::int16_t>(f * 32767.0f);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned around 128: 0 gives -32768, 128 gives 0 and 255 gives
            // 32512.
            return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<std::int16_t>(ReadU16(p));
        case 24:
            // Skips the lowest byte and keeps the top two, which include the sign; the 32-bit case
            // skips two.
            return static_cast<std::int16_t>(ReadU16(p + 1));
        default:  // 32
            return static_cast<std::int16_t>(ReadU16(p + 2));
    }
}

}  // namespace

AudioClip AudioClip::FromWav(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error("not a RIFF/WAVE file");
    }
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = ReadU32(chunk + 4);
        // Cannot wrap below zero, because the loop condition guarantees the 8 header bytes.
        const std::size_t available = bytes.size() - (at + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // 16 bytes cover the fields read below, up to the bit depth at chunk + 22; the
            // sub-format needs 26, hence the extra size test there.
            if (size < 16 || size > available) {
                throw std::runtime_error("truncated format chunk");
            }
            format = ReadU16(chunk + 8);
            channels = ReadU16(chunk + 10);
            rate = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
            if (format == 0xFFFE && size >= 26) {
                format = ReadU16(chunk + 32);  // the extensible format's sub-format
            }
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(size, available);  // a truncated file keeps what it has
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    // Checked after the walk, so the format and data chunks may come in either order.
    if (format == 0) {
        throw std::runtime_error("no format chunk");
    }
    if (data == nullptr) {
        throw std::runtime_error("no data chunk");
    }
    const bool isFloat = format == 3;
    // Format 1 is integer PCM and 3 is float. This also keeps `step` below from being zero.
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(isFloat && bits == 32)) {
        throw std::runtime_error("unsupported sample format (" + std::to_string(format) + ", " +
                                 std::to_string(bits) + " bits)");
    }
    if (channels < 1 || channels > 2 || rate <= 0) {
        throw std::runtime_error("unsupported channel count or rate");
    }
    AudioClip clip;
    clip.channels = channels;
    clip.frequency = rate;
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    // Rounds down to whole frames: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
    const std::size_t count = dataSize / step / channels * channels;
    clip.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        clip.samples[i] = ToInt16(data + i * step, bits, isFloat);
    }
    return clip;
}

void RegisterAudioAssets(Resources& resources) {
    // Shared with the loader's closure so that it outlives this call; it remembers which paths
    // have already been logged.
    auto reported = std::make_shared<std::set<std::string>>();
    resources.RegisterLoader<AudioClip>(
        [reported](Resources& r, const std::string& path) -> std::shared_ptr<AudioClip> {
            auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
                if (reported->insert(path).second) {
                    Log::Error("audio clip " + path + ": " + why);
                }
                return nullptr;
            };
            const auto file = r.Resolve(path, {".wav", ".ogg"});
            if (!file) {
                return fail("not found (tried .wav and .ogg)");
            }
            std::ifstream in(*file, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            // A file that could not be opened has failed without reaching its end, so it is caught
            // here.
            if (!in.good() && !in.eof()) {
                return fail("cannot read " + file->string());
            }
            try {
                // The content decides, not the extension: Ogg data in a .wav file still decodes.
                const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
                return std::make_shared<AudioClip>(ogg ? AudioClip::FromOgg(bytes)
                                                       : AudioClip::FromWav(bytes));
            } catch (const std::exception& e) {
                return fail(file->filename().string() + ": " + e.what());
            }
        });
}

}  // namespace engine
