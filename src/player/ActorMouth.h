#pragma once
// Plays a random voice clip for damage or death (the zombies use it; the player does not).

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class ActorMouth : public engine::Behaviour {
    NF_COMPONENT(ActorMouth)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    void PlayDamageSpeek();
    void PlayDeathSpeek();
    void PlayRandomSpeek() {}

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> damageSpeeks;
    std::vector<std::shared_ptr<engine::AudioClip>> randomSpeeks;
    std::vector<std::shared_ptr<engine::AudioClip>> deathSpeeks;

  private:
    // One clip drawn over [0, count − 1), so with two or more the last is never picked.
    void PlayOneOf(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};
