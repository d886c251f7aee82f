/*
 * Answers ground and fall queries from a physics ray and the controller's velocity, and passes
 * jump and dodge on to the animator. It only reads the blackboard's actorState, so a request made
 * outside locomotion is dropped, not queued.
 */
#include "player/Brain.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "player/Blackboard.h"
#include "world/AnimatorParameter.h"
#include "world/LayerNames.h"

namespace Quorvel {

void Brain::OnCreate() {
    blackboard = GetComponent<Blackboard>();
}

bool Brain::IsGrounded() const {
    const int terrain = engine().settings().NameToLayer(LayerNames::Terrain);
    // A negative index means the layer is unknown and cannot be used as a shift count below.
    if (terrain < 0) {
        return false;
    }
    // Starting above the origin keeps the ray from beginning inside the ground; it ends 0.15 below
    // the origin.
    const engine::Vec3 origin = transform().position() + 0.15f * engine::Up();
    return engine::Physics::Raycast(origin, -engine::Up(), 0.3f,
                                    1u << static_cast<unsigned>(terrain))
        .has_value();
}

bool Brain::IsFalling() const {
    // Without a controller the speed reads 0, so the ray alone decides.
    const float rising = blackboard && blackboard->characterController
                             ? blackboard->characterController->velocity().y
                             : 0.0f;
    return rising < 0.1f && !IsGrounded();
}

void Brain::OnJump() {
    TriggerIfInLocomotion(AnimatorParameter::Jump);
}

void Brain::OnDodge() {
    TriggerIfInLocomotion(AnimatorParameter::Dodge);
}

void Brain::TriggerIfInLocomotion(std::string_view trigger) {
    if (blackboard && blackboard->actorState == actor_action_state_locomotion &&
        blackboard->animator) {
        blackboard->animator->SetTrigger(trigger);
    }
}

}  // namespace Quorvel
