#pragma once
// The sound card through OpenAL Soft: one AL source per voice, one AL buffer per clip,
// linear distance fall-off clamped between a voice's min and max distance.

#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class OpenAlDevice : public AudioDevice {
  public:
    // nullptr when OpenAL opens no device (no sound card and no ALSOFT_DRIVERS=null).
    static std::unique_ptr<OpenAlDevice> Open();
    ~OpenAlDevice() override;

    int Play(const std::shared_ptr<AudioClip>& clip, const AudioVoice& voice) override;
    void Update(int voiceId, const AudioVoice& voice) override;
    void Stop(int voiceId) override;
    bool IsPlaying(int voiceId) const override;
    void SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) override;
    void PauseAll() override;
    void ResumeAll() override;
    void Advance(float seconds) override;

  private:
    OpenAlDevice(void* device, void* context);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void Apply(unsigned source, const AudioVoice& voice);

    void* device;
    void* context;
    std::map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, unsigned>> buffers;
    std::map<int, unsigned> voices;  // voice id -> AL source
    std::vector<unsigned> freeSources;
    std::vector<unsigned> pausedSources;  // paused by PauseAll, resumed by ResumeAll
    int nextId = 1 << 20;                 // apart from the silent device's ids
};

}  // namespace engine
