#pragma once
// Keeps the rig's two hand IK targets on the grips of the current gun, every frame after the
// animator has posed the body. The grip fields are those the gun rows name (GunKinds:
// "lh_pistol", "rh_pistol", "lh_refile", "rh_refile"), one per name.

#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "world/GunKinds.h"

class WeaponRigs : public engine::Behaviour {
    NF_COMPONENT(WeaponRigs)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnLateFrame() override;

    // The current grips become those of `gun`, a row of GunKinds::All(); a row naming no
    // grips leaves them as they are.
    void UseGripsOf(const GunKind& gun);
    void WeaponPistol();
    void WeaponRifle();
    // The grip field of that name ("lh_pistol"); throws std::out_of_range for a name no gun
    // row gives.
    engine::Ref<engine::GameObject>& Grip(std::string_view field);
    engine::GameObject* CurrentLeftGrip() const { return curLhTrans.Get(); }
    engine::GameObject* CurrentRightGrip() const { return curRhTrans.Get(); }

    engine::Ref<engine::GameObject> lh_ik_target;
    engine::Ref<engine::GameObject> rh_ik_target;

  private:
    // Where the grip of `hand` (0 left, 1 right) of gun row `row` is kept: the slot of the
    // first row naming the same field; -1 when the row names none.
    static int GripSlot(std::size_t row, int hand);

    // Two per gun row (left, right); a row sharing another's grips leaves its own empty.
    std::array<engine::Ref<engine::GameObject>, 2 * GunKinds::kMaxGuns> grips;
    engine::Ref<engine::GameObject> curLhTrans;
    engine::Ref<engine::GameObject> curRhTrans;
};
