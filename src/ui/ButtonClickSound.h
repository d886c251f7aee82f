#pragma once
// Plays a click on the audio source of its object whenever any button of the UI runs a click
// (pointer, keyboard, gamepad or a scripted click), so every button of the scene sounds alike.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class ButtonClickSound : public engine::Behaviour {
    NF_COMPONENT(ButtonClickSound)
  public:
    std::shared_ptr<engine::AudioClip> clickSound;

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::AudioSource> source;
    int listener = 0;
};
