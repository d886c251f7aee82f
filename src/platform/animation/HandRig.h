#pragma once
// A minimal two-hand rig: after the animator has posed the model, each arm turns at its
// shoulder so that it points at its hand target, and each hand takes its target's rotation,
// blended with the animated pose by `weight`. Arms keep their length; a target out of reach
// is pointed at. Runs once per frame right after the animators (AnimatorSystem).

#include "platform/core/Component.h"

namespace engine {

class AnimatorSystem;

class HandRig : public Behaviour {
    NF_COMPONENT(HandRig)
  public:
    HandRig();
    ~HandRig() override;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    float weight = 1.0f;  // 0: the animated pose alone, 1: arms fully on their targets
    Ref<GameObject> leftTarget;
    Ref<GameObject> rightTarget;
    Ref<GameObject> leftArm;  // shoulder pivots
    Ref<GameObject> rightArm;
    Ref<GameObject> leftHand;  // optional: turned to the target's rotation
    Ref<GameObject> rightHand;
    Vec3 armAxis{0.0f, -1.0f, 0.0f};  // from shoulder to hand, in the arm's own space

    // One frame of the rig; the animator system calls it.
    void Solve();

  private:
    friend class AnimatorSystem;

    // Remembers the rotation found before the rig turned a joint: when nothing re-posed the
    // joint since (an arm no clip animates), the rig starts again from that, not from its
    // own last result.
    struct Joint {
        Quat base{1.0f, 0.0f, 0.0f, 0.0f};
        Quat written{1.0f, 0.0f, 0.0f, 0.0f};
        bool hasWritten = false;
    };
    void AimArm(GameObject* arm, GameObject* target, Joint& joint);
    void TurnHand(GameObject* hand, GameObject* target, Joint& joint);
    static Quat TakeBase(Transform& t, Joint& joint);
    static void Release(Transform& t, Joint& joint);
    static void Write(Transform& t, Quat local, Joint& joint);

    Joint leftArmJoint;
    Joint rightArmJoint;
    Joint leftHandJoint;
    Joint rightHandJoint;

    AnimatorSystem* system = nullptr;
    int systemSlot = -1;
};

}  // namespace engine
