/*
 * Fades a body out over the last fadeTime seconds before its removal by scaling its materials'
 * alpha and emissive. Begin sets the countdown and enables the component, OnFrame waits and then
 * writes the fade, and disabling puts the saved look back. The fading flag tells whether the
 * materials carry faded values.
 */
#include "enemies/BodyFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

void BodyFade::Reflect(engine::FieldVisitor& v) {
    v("fadeTime", fadeTime, {.min = 0.01f});
}

void BodyFade::OnCreate() {
    parts.clear();
    gameObject().ForEachComponentInChildren<engine::MeshRenderer>(
        true, [this](engine::MeshRenderer& renderer) {
            parts.push_back(Part{&renderer, renderer.material.color, renderer.material.emissive,
                                 renderer.material.transparent});
        });
}

void BodyFade::Begin(float removeDelay) {
    remaining = std::max(removeDelay, 0.0f);
    SetEnabled(true);
}

float BodyFade::Alpha() const {
    // With fadeTime 2 and 0.5 seconds remaining this is 0.25.
    return enabled() ? engine::Clamp01(remaining / fadeTime) : 1.0f;
}

void BodyFade::OnFrame() {
    remaining = std::max(remaining - engine().time().deltaTime, 0.0f);
    if (remaining > fadeTime) {
        return;
    }
    // Saved once more as the fade starts, to catch material changes since creation; saving on
    // later frames would compound the fade.
    if (!fading) {
        for (Part& part : parts) {
            if (const engine::MeshRenderer* renderer = part.renderer.Get()) {
                part.color = renderer->material.color;
                part.emissive = renderer->material.emissive;
                part.transparent = renderer->material.transparent;
            }
        }
        fading = true;
    }
    const float alpha = Alpha();
    for (const Part& part : parts) {
        if (engine::MeshRenderer* renderer = part.renderer.Get()) {
            renderer->material.transparent = true;
            renderer->material.color.a = part.color.a * alpha;
            renderer->material.emissive = {part.emissive.r * alpha, part.emissive.g * alpha,
                                           part.emissive.b * alpha, part.emissive.a};
        }
    }
}

void BodyFade::OnDisable() {
    Restore();
}

void BodyFade::Restore() {
    // Before a fade, the look saved at creation may be out of date and must not overwrite the live
    // materials.
    if (!fading) {
        return;
    }
    for (const Part& part : parts) {
        if (engine::MeshRenderer* renderer = part.renderer.Get()) {
            renderer->material.color = part.color;
            renderer->material.emissive = part.emissive;
            renderer->material.transparent = part.transparent;
        }
    }
    fading = false;
}
