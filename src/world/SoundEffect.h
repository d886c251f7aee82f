#pragma once
// A pooled one-shot sound emitter: plays a clip once on its own audio source.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "world/PoolObject.h"

class SoundEffect : public PoolObject {
    NF_COMPONENT(SoundEffect)
  public:
    void OnCreate() override;

    // A one-shot play that does not interrupt other sounds of the source.
    void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip);
    engine::AudioSource* Source() const { return audioSource.Get(); }

  private:
    engine::Ref<engine::AudioSource> audioSource;
};
