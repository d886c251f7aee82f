#pragma once
// Keeps the rig's two hand IK targets on the grips of the current gun, every frame after the
// animator has posed the body.

#include "platform/core/Component.h"

class WeaponRigs : public engine::Behaviour {
    NF_COMPONENT(WeaponRigs)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnLateFrame() override;

    void WeaponPistol();
    void WeaponRifle();

    engine::Ref<engine::GameObject> lh_ik_target;
    engine::Ref<engine::GameObject> rh_ik_target;
    engine::Ref<engine::GameObject> lh_pistol;
    engine::Ref<engine::GameObject> rh_pistol;
    engine::Ref<engine::GameObject> lh_refile;
    engine::Ref<engine::GameObject> rh_refile;

  private:
    engine::Ref<engine::GameObject> curLhTrans;
    engine::Ref<engine::GameObject> curRhTrans;
};
