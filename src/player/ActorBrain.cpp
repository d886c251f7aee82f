/*
 * Turns input events into actions and a move direction. OnCreate looks up the camera, the input
 * component and the character; OnEnable and OnDisable add and remove the two handlers. Button
 * events lead to jump, dodge or shooting, and stick events go through CalculateMoveDir to the
 * blackboard.
 */
#include "player/ActorBrain.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "player/InputComponent.h"
#include "world/InputActionNames.h"

namespace Quorvel {
namespace {

// Divides by the length when it is above 0.00001, else gives zero.
engine::Vec3 NormalizeOrZero(engine::Vec3 v) {
    const float length = engine::Magnitude(v);
    return length > 0.00001f ? v / length : engine::Vec3(0.0f);
}

// Drops the vertical part and restores unit length, so a tilted camera does not weaken the
// direction. A camera looking straight down has no horizontal forward and gives zero.
engine::Vec3 Flatten(engine::Vec3 v) {
    return NormalizeOrZero({v.x, 0.0f, v.z});
}

}  // namespace

void ActorBrain::OnCreate() {
    Brain::OnCreate();
    mainCamera = engine::Camera::Main(engine());
    inputComponent = GetComponent<InputComponent>();
    actor = GetComponent<Character>();
}

void ActorBrain::OnEnable() {
    if (inputComponent) {
        inputComponent->SubscribeInputEvent(*this, &ActorBrain::OnInputEvent);
        inputComponent->SubscribeDirectionEvent(*this, &ActorBrain::OnDirectionEvent);
    }
}

void ActorBrain::OnDisable() {
    // Mirrors OnEnable pair by pair, so enabling again does not leave a handler subscribed twice.
    if (inputComponent) {
        inputComponent->UnsubscribeInputEvent(*this, &ActorBrain::OnInputEvent);
        inputComponent->UnsubscribeDirectionEvent(*this, &ActorBrain::OnDirectionEvent);
    }
}

void ActorBrain::OnInputEvent(const std::string& action, input_action_state actionState) {
    if (action == InputActionNames::JUMP && actionState == input_action_state::press) {
        OnJump();
    } else if (action == InputActionNames::DODGE && actionState == input_action_state::press) {
        OnDodge();
    } else if (action == InputActionNames::X && actionState == input_action_state::hold) {
        engine::Log::Debug("input event!!");
        if (actor) {
            actor->Shoot();
        }
    }
}

void ActorBrain::OnDirectionEvent(engine::Vec2 dir, engine::Vec2 dirRaw,
                                  input_action_state inputState) {
    (void)dirRaw;
    if (blackboard) {
        blackboard->ChangeMoveDir(CalculateMoveDir(dir, inputState));
    }
}

engine::Vec3 ActorBrain::CalculateMoveDir(engine::Vec2 dir, input_action_state inputState) const {
    // A release stops the actor whatever value the stick still reports.
    if (inputState == input_action_state::release) {
        return engine::Vec3(0.0f);
    }
    // Without a main camera the stick maps onto the world's axes.
    const engine::Vec3 f =
        mainCamera ? Flatten(mainCamera->transform().forward()) : engine::Forward();
    const engine::Vec3 r = mainCamera ? Flatten(mainCamera->transform().right()) : engine::Right();
    // Only the stick's angle counts: (0, 0.5) and (0, 1) both give the camera's forward.
    return NormalizeOrZero(dir.y * f + dir.x * r);
}

}  // namespace Quorvel
