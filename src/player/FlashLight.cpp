/*
 * Switches the light and its beam as a pair; either may be absent, and the other still works.
 */
#include "player/FlashLight.h"

namespace Quorvel {

void FlashLight::Reflect(engine::FieldVisitor& v) {
    v("spotLight", spotLight);
    v("lightBeam", lightBeam);
}

// Takes both from this object, replacing whatever the two fields held before.
void FlashLight::OnCreate() {
    spotLight = GetComponent<engine::Light>();
    lightBeam = GetComponent<engine::VolumetricBeam>();
}

void FlashLight::TurnOn() {
    if (spotLight) {
        spotLight->SetEnabled(true);
    }
    if (lightBeam) {
        lightBeam->SetEnabled(true);
    }
}

void FlashLight::TurnOff() {
    if (spotLight) {
        spotLight->SetEnabled(false);
    }
    if (lightBeam) {
        lightBeam->SetEnabled(false);
    }
}

}  // namespace Quorvel
