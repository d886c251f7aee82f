#pragma once
// What plays sounds: the sound card (OpenAL Soft) in windowed runs, a silent device that
// only keeps time headless and in tests. Voices are one clip playing once or looped.

#include <memory>

#include "platform/core/Math.h"

namespace engine {

class AudioClip;

struct AudioVoice {
    Vec3 position{0.0f};  // world space
    float gain = 1.0f;
    bool loop = false;
    bool spatial = true;  // false: as loud everywhere, no panning
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
};

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts a voice; returns its id (> 0), or 0 when none could be started.
    virtual int Play(const std::shared_ptr<AudioClip>& clip, const AudioVoice& voice) = 0;
    virtual void Update(int voiceId, const AudioVoice& voice) = 0;
    virtual void Stop(int voiceId) = 0;
    virtual bool IsPlaying(int voiceId) const = 0;
    virtual void SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) = 0;
    // Pauses every voice playing now (a paused voice stays playing for IsPlaying and keeps
    // its place); ResumeAll lets exactly those go on. Voices started meanwhile play.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // Called once per frame with the frame's unscaled seconds.
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
