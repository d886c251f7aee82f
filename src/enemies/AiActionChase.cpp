/*
 * Steers the navigation agent at a visible player, renewing speed and destination on each think
 * step so the path follows a moving target. Sight is tested first, then the attack field, and only
 * a player outside that field is chased further.
 */
#include "enemies/AiActionChase.h"

#include "enemies/AiController.h"
#include "enemies/EnemySense.h"

void AiActionChase::Reflect(engine::FieldVisitor& v) {
    v("chaseSpeed", chaseSpeed, {.min = 0});
    v("nearByChaseSpeed", nearByChaseSpeed, {.min = 0});
}

void AiActionChase::OnCreate() {
    FindNavAgent();
}

void AiActionChase::OnEnter() {
    AiActionBase::OnEnter();
    // An earlier attack or hurt action may have left the agent stopped.
    ResumeAgent();
}

void AiActionChase::OnUpdate() {
    const engine::Transform* target = FindTarget();
    if (target == nullptr) {
        return;
    }
    if (Sense()->DetectTargetInSenseView(target)) {
        ChaseTarget(*target);
    } else {
        aiController->OnTargetOutSenseArea();
    }
}

void AiActionChase::ChaseTarget(const engine::Transform& target) {
    Quorvel::EnemySense* sense = Sense();
    if (sense->DetectTargetInAttackField(&target)) {
        SetForwardSpeed(0.0f);
        // This only records the next action; the controller enters the attack on a later step, so
        // the agent is halted here meanwhile.
        aiController->OnTargetEnterAttackArea();
        StopAgent();
        return;
    }
    SetForwardSpeed(1.0f);
    // Facing the player first, so the near-by sector's angle does not hold the zombie back.
    transform().LookAt(target.position());
    const float speed = sense->DetectTargetNearBy(&target) ? nearByChaseSpeed : chaseSpeed;
    if (navAgent) {
        navAgent->speed = speed;
        navAgent->SetDestination(target.position());
    }
}
