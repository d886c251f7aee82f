/*
 * Simulates playback by counting time. Play adds an entry, Advance adds the frame's seconds and
 * removes unlooped entries that have reached their clip's length, and IsPlaying just asks whether
 * the id is still in `active`.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace engine {

// Voices are kept in id order (ids only grow), so a lookup is a binary search and a sound
// started or finished moves entries within the list's room instead of allocating a node.
std::vector<NullAudioDevice::ActiveVoice>::iterator NullAudioDevice::Find(int voiceId) {
    // Gives the first id not below the one asked for: with 3 and 7 held, 5 lands on 7, and the
    // equality test turns that into end().
    const auto it = std::lower_bound(active.begin(), active.end(), voiceId,
                                     [](const ActiveVoice& v, int id) { return v.id < id; });
    return it != active.end() && it->id == voiceId ? it : active.end();
}

int NullAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoice& voice) {
    if (clip == nullptr) {
        return 0;
    }
    // Ids start at 1, leaving 0 for "no voice", and appending the next one keeps the list sorted
    // for Find.
    const int id = nextId++;
    active.push_back(ActiveVoice{id, clip, voice, 0.0f, false});
    return id;
}

void NullAudioDevice::Update(int voiceId, const AudioVoice& voice) {
    if (auto it = Find(voiceId); it != active.end()) {
        it->voice = voice;
    }
}

void NullAudioDevice::Stop(int voiceId) {
    if (auto it = Find(voiceId); it != active.end()) {
        active.erase(it);
    }
}

bool NullAudioDevice::IsPlaying(int voiceId) const {
    // Find changes nothing; it is non-const only because it returns a mutable iterator.
    return const_cast<NullAudioDevice*>(this)->Find(voiceId) != active.end();
}

void NullAudioDevice::SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) {
    (void)forward;
    (void)up;
    listener = position;
    listenerGainValue = gain;
}

void NullAudioDevice::PauseAll() {
    for (ActiveVoice& v : active) {
        v.paused = true;
    }
}

void NullAudioDevice::ResumeAll() {
    // Voices started during the pause are already unpaused, so clearing every flag affects just
    // the held ones.
    for (ActiveVoice& v : active) {
        v.paused = false;
    }
}

void NullAudioDevice::Advance(float seconds) {
    std::erase_if(active, [seconds](ActiveVoice& v) {
        if (v.paused) {
            return false;
        }
        v.elapsed += seconds;
        // With frames of 0.4 s, a clip of 1 s ends on the third, at 1.2 s.
        return !v.voice.loop && v.elapsed >= v.clip->length();
    });
}

std::vector<NullAudioDevice::ActiveVoice> NullAudioDevice::voices() const {
    return active;
}

}  // namespace engine
