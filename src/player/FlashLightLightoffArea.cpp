/*
 * Reacts to colliders crossing the volume by switching the flashlight found on them, off on entry
 * and on again on exit.
 */
#include "player/FlashLightLightoffArea.h"

#include "platform/physics/Collider.h"
#include "player/FlashLight.h"
#include "world/TagDef.h"

namespace {

Quorvel::FlashLight* FlashLightOf(engine::Collider& other) {
    // The tag filters out other colliders first; a tagged object without a FlashLight also yields
    // null and is ignored.
    if (!other.gameObject().CompareTag(TagDef::Flashlight)) {
        return nullptr;
    }
    return other.GetComponent<Quorvel::FlashLight>();
}

}  // namespace

void FlashLightLightoffArea::OnTriggerEnter(engine::Collider& other) {
    if (Quorvel::FlashLight* light = FlashLightOf(other)) {
        light->TurnOff();
    }
}

void FlashLightLightoffArea::OnTriggerExit(engine::Collider& other) {
    if (Quorvel::FlashLight* light = FlashLightOf(other)) {
        light->TurnOn();
    }
}
