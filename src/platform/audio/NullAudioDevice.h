#pragma once
// The silent device of headless runs and tests: voices play for their clip's length (looped
// ones until stopped) as frames advance, and can be inspected.

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    struct ActiveVoice {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        AudioVoice voice;
        float elapsed = 0.0f;
        bool paused = false;  // held by PauseAll: its time does not advance
    };

    int Play(const std::shared_ptr<AudioClip>& clip, const AudioVoice& voice) override;
    void Update(int voiceId, const AudioVoice& voice) override;
    void Stop(int voiceId) override;
    bool IsPlaying(int voiceId) const override;
    void SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) override;
    void PauseAll() override;
    void ResumeAll() override;
    void Advance(float seconds) override;

    std::vector<ActiveVoice> voices() const;
    Vec3 listenerPosition() const { return listener; }
    float listenerGain() const { return listenerGainValue; }

  private:
    std::vector<ActiveVoice>::iterator Find(int voiceId);

    // In id order; room for kVoiceRoom made up front, so the voices of a loud fight fit.
    std::vector<ActiveVoice> active{VoiceRoom()};
    static constexpr std::size_t kVoiceRoom = 256;
    static std::vector<ActiveVoice> VoiceRoom() {
        std::vector<ActiveVoice> list;
        list.reserve(kVoiceRoom);
        return list;
    }
    int nextId = 1;
    Vec3 listener{0.0f};
    float listenerGainValue = 1.0f;
};

}  // namespace engine
