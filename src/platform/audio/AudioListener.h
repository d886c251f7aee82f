#pragma once
// Marks where sounds are heard from: the first running listener's object (the main camera
// in our scenes) places and turns the listener every frame.

#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
    NF_COMPONENT(AudioListener)
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
