#pragma once
// A brief light at a gun's muzzle: each time its object (the gun's muzzle flash, restarted on
// every shot) is activated, its point light is lit for `litTime` seconds, then put out.

#include "platform/core/Component.h"

namespace engine {
class Light;
}

class MuzzleLight : public engine::Behaviour {
    NF_COMPONENT(MuzzleLight)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    // Without a light set, takes the one on this object.
    void OnCreate() override;
    // Lights it: the shot.
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    bool IsLit() const;

    engine::Ref<engine::Light> light;
    float litTime = 0.05f;  // scaled seconds per shot

  private:
    void SetLit(bool on);

    float elapsed = 0.0f;
};
