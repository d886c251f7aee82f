/*
 * Plays voices through OpenAL by handing out AL sources under voice ids of its own. Open sets up
 * the device and context and makes the context current, which the AL calls in the other methods
 * rely on. Play takes a source from the free list or creates one, attaches the clip's shared
 * buffer and sets its properties through Apply; Stop returns the source to the free list. PauseAll
 * remembers which sources it held so that ResumeAll continues those and no others.
 */
#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioUnlock.h"

namespace engine {
namespace {

// Our world is left-handed (x right, y up, z forward); OpenAL's is right-handed.
void ToAl(Vec3 v, ALfloat out[3]) {
    // Negating z mirrors between the two systems: (1, 2, 3) becomes (1, 2, -3). Positions and
    // directions must both pass through here, or front and back would disagree.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

constexpr std::size_t kMaxSources = 128;

// Without any sign of a sound server or card, opening OpenAL only makes the sound libraries
// print errors; ALSOFT_DRIVERS (e.g. "null") forces an attempt.
bool MayHaveSoundOutput() {
    if (std::getenv("ALSOFT_DRIVERS") != nullptr || std::getenv("PULSE_SERVER") != nullptr) {
        return true;
    }
    // The overloads taking an error code report an unreadable path as not found instead of
    // throwing.
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) {
        return true;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        return std::filesystem::exists(dir / "pulse" / "native", error) ||
               std::filesystem::exists(dir / "pipewire-0", error);
    }
    return false;
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
    // OpenAL Soft reports a missing card on stderr; we say it once ourselves.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // A browser has none of these variables or paths to look for, so the check is skipped there.
    if (!AudioUnlock::kInBrowser && !MayHaveSoundOutput()) {
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // Acts on the current context, so it comes after alcMakeContextCurrent. With the default
    // distances 1 and 50, a voice 25.5 away plays at 1 - 24.5 / 49 = half its gain, and from 50 on
    // it is silent.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    AudioUnlock::Arm();
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(void* dev, void* ctx) : device(dev), context(ctx) {}

OpenAlDevice::~OpenAlDevice() {
    // Order matters: AL refuses to delete a buffer still attached to a source, so the sources go
    // first, then the buffers, then the context they belong to, and the device last.
    for (const auto& [id, source] : voices) {
        alSourceStop(source);
        freeSources.push_back(source);
    }
    for (unsigned source : freeSources) {
        alDeleteSources(1, &source);
    }
    for (const auto& [clip, entry] : buffers) {
        alDeleteBuffers(1, &entry.second);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
}

unsigned OpenAlDevice::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    // Keyed by address. The entry also shares ownership of the clip, so that address cannot pass
    // to another clip while the entry exists. Samples are uploaded once; changing them later does
    // not reach the buffer.
    if (auto it = buffers.find(clip.get()); it != buffers.end()) {
        return it->second.second;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(
        buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
        static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->frequency);
    buffers[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlDevice::Apply(unsigned source, const AudioVoice& voice) {
    ALfloat p[3];
    // A non-spatial voice sits at zero relative to the listener, so it moves along with it: no
    // panning, and no fading while its distance stays within minDistance.
    ToAl(voice.spatial ? voice.position : Vec3(0.0f), p);
    alSourcei(source, AL_SOURCE_RELATIVE, voice.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_GAIN, voice.gain);
    alSourcef(source, AL_REFERENCE_DISTANCE, voice.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, voice.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
}

int OpenAlDevice::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoice& voice) {
    if (clip == nullptr || clip->samples.empty()) {
        return 0;
    }
    ALuint source = 0;
    // Sources are created only when none is free and fewer than kMaxSources are in voices, so the
    // total never passes 128. A voice that ended by itself still occupies its source until Stop is
    // called for its id.
    if (!freeSources.empty()) {
        source = freeSources.back();
        freeSources.pop_back();
    } else if (voices.size() < kMaxSources) {
        // Clears any older error, so that the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
    } else {
        return 0;  // too many sounds at once: this one is dropped
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    Apply(source, voice);
    alSourcePlay(source);
    const int id = nextId++;
    voices[id] = source;
    return id;
}

void OpenAlDevice::Update(int voiceId, const AudioVoice& voice) {
    if (auto it = voices.find(voiceId); it != voices.end()) {
        Apply(it->second, voice);
    }
}

void OpenAlDevice::Stop(int voiceId) {
    if (auto it = voices.find(voiceId); it != voices.end()) {
        // The source may soon carry another voice, so its paused entry must not outlive this one.
        std::erase(pausedSources, it->second);
        alSourceStop(it->second);
        // Detaching the buffer is allowed only once the source has stopped, hence the order.
        alSourcei(it->second, AL_BUFFER, 0);
        freeSources.push_back(it->second);
        voices.erase(it);
    }
}

bool OpenAlDevice::IsPlaying(int voiceId) const {
    auto it = voices.find(voiceId);
    if (it == voices.end()) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    // A paused voice counts as playing, so a pause is not mistaken for the end of a sound. Ids not
    // in voices, such as those from the silent device, read as finished.
    return state == AL_PLAYING || state == AL_INITIAL || state == AL_PAUSED;
}

void OpenAlDevice::PauseAll() {
    for (const auto& [id, source] : voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // Voices that have already ended are left out, so resuming cannot start them over.
        if (state == AL_PLAYING) {
            alSourcePause(source);
            pausedSources.push_back(source);
        }
    }
}

void OpenAlDevice::ResumeAll() {
    for (unsigned source : pausedSources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // alSourcePlay continues a paused source from its place but would restart a stopped one
        // from the beginning.
        if (state == AL_PAUSED) {
            alSourcePlay(source);
        }
    }
    pausedSources.clear();
}

void OpenAlDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) {
    ALfloat p[3];
    ToAl(position, p);
    alListenerfv(AL_POSITION, p);
    // AL expects six floats here: the forward vector, then the up vector.
    ALfloat orientation[6];
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, gain);
}

void OpenAlDevice::Advance(float seconds) {
    (void)seconds;  // the card keeps its own time
}

}  // namespace engine
