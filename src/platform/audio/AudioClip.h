#pragma once
// A sound loaded from a WAV or OGG (Vorbis) resource: 16-bit samples, interleaved by channel.
// Components hold clips as std::shared_ptr<AudioClip> fields; in scene data a clip is its
// asset path ("sounds/shot"), found as .wav or .ogg.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace engine {

class Resources;

class AudioClip : public Asset {
  public:
    int channels = 1;
    int frequency = 44100;
    std::vector<std::int16_t> samples;

    int sampleFrames() const {
        return channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    }
    // Length in seconds.
    float length() const {
        return frequency > 0 ? static_cast<float>(sampleFrames()) / static_cast<float>(frequency)
                             : 0.0f;
    }

    // Decoders; throw std::runtime_error saying what is wrong with the data.
    static AudioClip FromWav(const std::vector<std::uint8_t>& bytes);
    static AudioClip FromOgg(const std::vector<std::uint8_t>& bytes);
};

// Registers the AudioClip loader: a missing or unreadable clip is one error line naming the
// path (once per path), and the field that asked for it stays empty.
void RegisterAudioAssets(Resources& resources);

}  // namespace engine
