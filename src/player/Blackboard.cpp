/*
 * Holds the state that aiming, auto-aim, movement and the animator states share. Those parts write
 * the direction wishes, a state turns the move direction into actorSpeed, and every frame the
 * facing follows the first wish that is set. Companions are looked up on creation, while the
 * animator comes in through reflection.
 */
#include "player/Blackboard.h"

#include "platform/core/Log.h"
#include "player/Brain.h"
#include "player/Character.h"
#include "player/CharacterAim.h"
#include "world/GlobalDef.h"

namespace Quorvel {

void Blackboard::Reflect(engine::FieldVisitor& v) {
    v("animator", animator);
}

void Blackboard::OnCreate() {
    character = GetComponent<Character>();
    characterAim = GetComponent<CharacterAim>();
    actorBrain = GetComponent<Brain>();
    characterController = GetComponent<engine::CharacterController>();
}

// The actor still runs without these, but nothing would move or animate it: say so once.
void Blackboard::OnStart() {
    if (!animator) {
        engine::Log::Error("Blackboard on " + gameObject().name + ": no animator !!!");
    }
    if (!characterController) {
        engine::Log::Error("Blackboard on " + gameObject().name + ": no character controller !!!");
    }
}

void Blackboard::OnFrame() {
    ApplyForwardDirForActor();
}

void Blackboard::ApplyGravityForActorSpeed(float deltaTime) {
    // The gravity part is a fixed fall speed, not one that builds up, because actorSpeed is
    // overwritten each time. Any extra thrust must be added after this call.
    actorSpeed = moveDir * GlobalDef::ACTOR_MOVE_SPEED * deltaTime +
                 engine::Vec3(0.0f, -GlobalDef::WORLD_GRAVITY * deltaTime, 0.0f);
}

void Blackboard::ApplyForwardDirForActor() {
    const engine::Vec3* dir = nullptr;
    // Zero means "no wish", so a writer has to store zero to let the next direction take over.
    // With all three at zero the last heading stays.
    if (engine::SqrMagnitude(shootDir) > 0.0f) {
        dir = &shootDir;
    } else if (engine::SqrMagnitude(autoAimDir) > 0.0f) {
        dir = &autoAimDir;
    } else if (engine::SqrMagnitude(moveDir) > 0.0f) {
        dir = &moveDir;
    }
    if (dir != nullptr && character) {
        character->LookTo(*dir);
    }
}

}  // namespace Quorvel
