#pragma once
// The player's flashlight: a spot light and a volumetric beam on one object, switched together.

#include "platform/core/Component.h"
#include "platform/render/Light.h"
#include "platform/render/VolumetricBeam.h"

namespace Quorvel {

class FlashLight : public engine::Behaviour {
    NF_COMPONENT(FlashLight)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;

    void TurnOn();
    void TurnOff();

    engine::Ref<engine::Light> spotLight;
    engine::Ref<engine::VolumetricBeam> lightBeam;
};

}  // namespace Quorvel
