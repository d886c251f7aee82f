// The Vorbis decoder (stb_vorbis) compiled once, for AudioClip::FromOgg.
#include <cstdlib>
#include <stdexcept>

#include "platform/audio/AudioClip.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wshadow-uncaptured-local"
#else
#pragma GCC diagnostic ignored "-Wshadow=local"
#pragma GCC diagnostic ignored "-Wshadow=compatible-local"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {

// Decodes the whole stream in one call; the library allocates the sample buffer, and this method
// must free it once the samples are copied.
AudioClip AudioClip::FromOgg(const std::vector<std::uint8_t>& bytes) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &output);
    // The library reports failure as a negative count; otherwise the count is of samples per
    // channel.
    if (frames < 0 || output == nullptr) {
        throw std::runtime_error("not a readable Ogg Vorbis stream");
    }
    AudioClip clip;
    clip.channels = channels;
    clip.frequency = rate;
    // 1000 stereo frames are 2000 interleaved values. The count is widened before multiplying, so
    // the product is not limited to the range of int.
    clip.samples.assign(output, output + static_cast<std::size_t>(frames) * channels);
    // The buffer comes from malloc, so it needs free, not delete. Freeing it before the channel
    // check means that throw does not leak it.
    std::free(output);
    // Same limit as FromWav: mono or stereo only.
    if (channels < 1 || channels > 2) {
        throw std::runtime_error("unsupported channel count " + std::to_string(channels));
    }
    return clip;
}

}  // namespace engine
