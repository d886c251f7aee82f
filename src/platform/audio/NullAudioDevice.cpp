#include "platform/audio/NullAudioDevice.h"

#include "platform/audio/AudioClip.h"

namespace engine {

int NullAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoice& voice) {
    if (clip == nullptr) {
        return 0;
    }
    const int id = nextId++;
    active[id] = ActiveVoice{id, clip, voice, 0.0f};
    return id;
}

void NullAudioDevice::Update(int voiceId, const AudioVoice& voice) {
    if (auto it = active.find(voiceId); it != active.end()) {
        it->second.voice = voice;
    }
}

void NullAudioDevice::Stop(int voiceId) {
    active.erase(voiceId);
}

bool NullAudioDevice::IsPlaying(int voiceId) const {
    return active.count(voiceId) > 0;
}

void NullAudioDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) {
    (void)forward;
    (void)up;
    (void)gain;
    listener = position;
}

void NullAudioDevice::Advance(float seconds) {
    for (auto it = active.begin(); it != active.end();) {
        ActiveVoice& v = it->second;
        v.elapsed += seconds;
        if (!v.voice.loop && v.elapsed >= v.clip->length()) {
            it = active.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<NullAudioDevice::ActiveVoice> NullAudioDevice::voices() const {
    std::vector<ActiveVoice> out;
    for (const auto& [id, v] : active) {
        out.push_back(v);
    }
    return out;
}

}  // namespace engine
