/*
 * Bends joints towards their targets on top of the pose the transforms hold when Solve runs. Each
 * joint passes through TakeBase, which finds its unrigged rotation, then a world-space blend by
 * `weight`, then Write, which records the result so the next pass can tell it from a fresh pose.
 * Without weight or a usable target, Release puts the base back instead.
 */
#include "platform/animation/HandRig.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

// The shortest rotation taking unit vector `from` onto unit vector `to`.
Quat FromTo(Vec3 from, Vec3 to) {
    const float d = glm::dot(from, to);
    const Vec3 axis = glm::cross(from, to);
    const float s = Magnitude(axis);
    // `s` is the sine of the angle; near zero the vectors are parallel or opposite and the cross
    // product gives no usable axis.
    if (s < 1e-6f) {
        if (d > 0.0f) {
            return Identity();
        }
        // Opposite: half a turn about any axis square to `from`.
        Vec3 side = glm::cross(from, Right());
        // `from` lies along Right, so that cross product vanished too; Up is then square to it.
        if (SqrMagnitude(side) < 1e-6f) {
            side = glm::cross(from, Up());
        }
        return AngleAxis(180.0f, side);
    }
    // From (0, -1, 0) to (1, 0, 0), d is 0 and s is 1: 90 degrees about (0, 0, 1).
    return AngleAxis(std::atan2(s, d) * kRad2Deg, axis);
}

Quat ParentRotation(const Transform& t) {
    return t.parent() != nullptr ? t.parent()->rotation() : Identity();
}

}  // namespace

HandRig::HandRig() = default;

HandRig::~HandRig() {
    // `system` is null once the rig has been removed or the animator system destroyed.
    if (system != nullptr) {
        system->Remove(*this);
    }
}

void HandRig::Reflect(FieldVisitor& v) {
    v("weight", weight, {.min = 0.0, .max = 1.0});
    v("leftTarget", leftTarget);
    v("rightTarget", rightTarget);
    v("leftArm", leftArm);
    v("rightArm", rightArm);
    v("leftHand", leftHand);
    v("rightHand", rightHand);
    v("armAxis", armAxis);
}

std::string HandRig::Validate() const {
    // AimArm normalises this axis, and a zero vector has no direction.
    if (SqrMagnitude(armAxis) < 1e-8f) {
        return "armAxis must not be zero";
    }
    return {};
}

void HandRig::OnEnable() {
    AnimatorSystem::Of(engine()).Add(*this);
}

void HandRig::OnDisable() {
    if (system != nullptr) {
        system->Remove(*this);
    }
}

Quat HandRig::TakeBase(Transform& t, Joint& joint) {
    const Quat current = t.localRotation();
    // A rotation other than the rig's last result is a new pose and becomes the base. Starting
    // from its own result instead would creep: at weight 0.5, an arm 90 degrees off would be 45
    // off, then 22.5, rather than staying at 45.
    if (!joint.hasWritten || current != joint.written) {
        joint.base = current;
    }
    return joint.base;
}

void HandRig::Write(Transform& t, Quat local, Joint& joint) {
    t.SetLocalRotation(local);
    // Read back from the transform because TakeBase compares for exact equality.
    joint.written = t.localRotation();
    joint.hasWritten = true;
}

void HandRig::Release(Transform& t, Joint& joint) {
    // Hands the joint back in the pose the rig found it in.
    const Quat base = TakeBase(t, joint);
    // Restores once; later calls leave the joint alone until the rig writes it again.
    if (joint.hasWritten) {
        t.SetLocalRotation(base);
        joint.hasWritten = false;
    }
}

void HandRig::AimArm(GameObject* arm, GameObject* target, Joint& joint) {
    if (arm == nullptr) {
        return;
    }
    Transform& t = arm->transform();
    const Vec3 toTarget =
        target != nullptr ? target->transform().position() - t.position() : Vec3(0.0f);
    // A target within 0.0001 units of the shoulder gives no direction to aim in.
    if (weight <= 0.0f || SqrMagnitude(toTarget) < 1e-8f) {
        Release(t, joint);
        return;
    }
    const Quat base = TakeBase(t, joint);
    const Quat parent = ParentRotation(t);
    const Quat baseWorld = parent * base;
    const Vec3 along = Normalized(baseWorld * Normalized(armAxis));
    const Quat aimed = FromTo(along, Normalized(toTarget)) * baseWorld;
    const Quat world = Slerp(baseWorld, aimed, weight);
    // World rotation is parent times local, so the parent's inverse turns the blend back into a
    // local rotation.
    Write(t, glm::inverse(parent) * world, joint);
}

void HandRig::TurnHand(GameObject* hand, GameObject* target, Joint& joint) {
    if (hand == nullptr) {
        return;
    }
    Transform& t = hand->transform();
    if (weight <= 0.0f || target == nullptr) {
        Release(t, joint);
        return;
    }
    const Quat base = TakeBase(t, joint);
    const Quat parent = ParentRotation(t);
    const Quat world = Slerp(parent * base, target->transform().rotation(), weight);
    Write(t, glm::inverse(parent) * world, joint);
}

// Arms go first: a hand parented under its arm must be worked out against the arm's new rotation,
// or the arm's turn would carry it off its target.
void HandRig::Solve() {
    AimArm(leftArm.Get(), leftTarget.Get(), leftArmJoint);
    AimArm(rightArm.Get(), rightTarget.Get(), rightArmJoint);
    TurnHand(leftHand.Get(), leftTarget.Get(), leftHandJoint);
    TurnHand(rightHand.Get(), rightTarget.Get(), rightHandJoint);
}

}  // namespace engine
