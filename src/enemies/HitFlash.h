#pragma once
// A zombie's hit flash: every mesh under its object glows white-hot when a bullet hits and
// fades back to its own emissive colour over `duration`, which is then restored exactly. A
// hit during a flash restarts it. Disabled between flashes, so an idle zombie costs nothing
// per frame; it counts frame time itself, whatever the zombie's level of detail.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class MeshRenderer;
}

class HitFlash : public engine::Behaviour {
    NF_COMPONENT(HitFlash)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    // Gathers the meshes under the object, inactive ones included, once.
    void OnCreate() override;
    void OnFrame() override;
    // Restores the meshes' own emissive colours if a flash is showing.
    void OnDisable() override;

    // Starts (or restarts) the flash; ignored while the object is inactive.
    void Flash();
    bool IsFlashing() const { return flashing; }

    engine::Color flashColor{1.0f, 0.94f, 0.82f, 1.0f};  // emissive at the hit
    float duration = 0.1f;                               // scaled seconds

  private:
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color emissive;  // its own, saved when a flash starts
    };
    void Show(float weight);
    void Restore();

    std::vector<Part> parts;
    float elapsed = 0.0f;
    bool flashing = false;
};
