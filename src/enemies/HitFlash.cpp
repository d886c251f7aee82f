/*
 * Drives a flash with per-mesh saved emissive colours, a clock and the `flashing` flag. Flash
 * saves the colours, shows the full tint and enables the component; OnFrame then weakens the tint
 * until `duration` has passed and disables the component, and OnDisable puts the saved colours
 * back.
 */
#include "enemies/HitFlash.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

void HitFlash::Reflect(engine::FieldVisitor& v) {
    v("flashColor", flashColor);
    v("duration", duration, {.min = 0.01f});
}

void HitFlash::OnCreate() {
    parts.clear();
    gameObject().ForEachComponentInChildren<engine::MeshRenderer>(
        true, [this](engine::MeshRenderer& renderer) {
            parts.push_back(Part{&renderer, renderer.material.emissive});
        });
}

void HitFlash::Flash() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    // A hit during a flash keeps the colours saved at its start: saving again here would store
    // tinted ones, and Restore would leave the mesh tinted.
    if (!flashing) {
        for (Part& part : parts) {
            if (const engine::MeshRenderer* renderer = part.renderer.Get()) {
                part.emissive = renderer->material.emissive;
            }
        }
        flashing = true;
    }
    elapsed = 0.0f;
    Show(1.0f);
    SetEnabled(true);
}

void HitFlash::OnFrame() {
    // Enabled without a flash, the component turns itself off on its first frame.
    if (!flashing) {
        SetEnabled(false);
        return;
    }
    elapsed += engine().time().deltaTime;
    if (elapsed >= duration) {
        SetEnabled(false);  // restores
        return;
    }
    // Squared, so the glow drops fast at first: with a duration of 0.1, at 0.05 seconds `fade` is
    // 0.5 and the weight 0.25.
    const float fade = 1.0f - elapsed / duration;
    Show(fade * fade);
}

void HitFlash::OnDisable() {
    Restore();
}

void HitFlash::Show(float weight) {
    for (const Part& part : parts) {
        if (engine::MeshRenderer* renderer = part.renderer.Get()) {
            const engine::Color& own = part.emissive;
            renderer->material.emissive = {engine::Lerp(own.r, flashColor.r, weight),
                                           engine::Lerp(own.g, flashColor.g, weight),
                                           engine::Lerp(own.b, flashColor.b, weight), own.a};
        }
    }
}

void HitFlash::Restore() {
    if (!flashing) {
        return;
    }
    for (const Part& part : parts) {
        if (engine::MeshRenderer* renderer = part.renderer.Get()) {
            renderer->material.emissive = part.emissive;
        }
    }
    flashing = false;
}
