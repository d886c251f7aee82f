#pragma once
// A pick-up lying in the arena (gold chips, a health pack). It destroys itself destroyTime
// seconds after it is first activated, glides toward the player when autoCollect is set, and
// when the player enters its trigger volume it is destroyed and either used (collectUse) or
// stored as one item in the game world's backpack.

#include "platform/core/Component.h"
#include "world/GameEnums.h"

class DropElement : public engine::Behaviour {
    NF_COMPONENT(DropElement)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The effect of using the pick-up; nothing for a plain one.
    virtual void UseElement() {}

    backpack_element_type elementType = backpack_element_type_gold;
    bool collectUse = false;    // true: used on pick-up; false: stored in the backpack
    bool autoCollect = false;   // true: glides toward the player every frame
    float destroyTime = 15.0f;  // seconds in the world

    // Fraction of the remaining distance to the player covered per second of frame time
    // (clamped to one frame's worth of 1).
    static constexpr float kGlideRate = 3.0f;

  private:
    void CheckAutoCollect();
    void EmitPickupTrace() const;
};
