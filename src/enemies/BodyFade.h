#pragma once
// A dead zombie's body fading out instead of popping away: over the last `fadeTime` seconds
// before its removal every mesh under the object turns transparent and its alpha falls to 0
// (its glow, the eyes, dims with it).
// Disabled until the death starts it; disabling it (the object deactivated, pooled or
// removed) puts every material back as it was.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class MeshRenderer;
}

class BodyFade : public engine::Behaviour {
    NF_COMPONENT(BodyFade)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    // Gathers the meshes under the object, inactive ones included, once.
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    // The body goes `removeDelay` scaled seconds from now; the fade ends then.
    void Begin(float removeDelay);
    // 1 while the body is whole, falling to 0 at the removal.
    float Alpha() const;

    float fadeTime = 1.2f;  // scaled seconds before the removal

  private:
    struct Part {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;  // its own, saved when the fade starts
        engine::Color emissive;
        bool transparent = false;
    };
    void Restore();

    std::vector<Part> parts;
    float remaining = 0.0f;  // seconds to the removal
    bool fading = false;     // the materials are changed
};
