#pragma once
// Plays a clip through the game world's pooled one-shot sounds when the player touches the
// pick-up it sits on, so the sound outlives the pick-up.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

class PickupSound : public engine::Behaviour {
    NF_COMPONENT(PickupSound)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::shared_ptr<engine::AudioClip> clip;
};
