#pragma once
// A gun's laser sight: a line drawn from the muzzle forward whose length the weapon sets from
// its laser ray each frame.

#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

class WeaponLazerLine : public engine::Behaviour {
    NF_COMPONENT(WeaponLazerLine)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    // Point 1 = (0, 0, 1) × length; point 0 and the line's space stay as the scene set them.
    void SetLength(float length);

    engine::Ref<engine::LineRenderer> lineRender;
};
