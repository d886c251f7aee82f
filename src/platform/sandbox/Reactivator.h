#pragma once
// Switches its target off and on again every `interval` seconds, which replays effects that
// play on activation (the render demo's muzzle flash).

#include "platform/core/Component.h"

namespace engine {

class Reactivator : public Behaviour {
    NF_COMPONENT(Reactivator)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnFrame() override;

    Ref<GameObject> target;
    float interval = 0.5f;

  private:
    float elapsed = 0.0f;
};

}  // namespace engine
