/*
 * Wanders a zombie about until it sees the player. A think step tries, in order, to head for the
 * player as a straggler, to turn from an obstacle, then to walk on or hand over to chase.
 * Wandering moves the character controller along moveDir, while heading leaves movement to the
 * navigation agent, so the agent's path is dropped before wandering resumes. The obstacle probe
 * may be answered from a ray batch cast for the frame.
 */
#include "enemies/AiActionPatrol.h"

#include "enemies/AiController.h"
#include "enemies/EnemySense.h"
#include "enemies/ZombieRays.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kMinWalkTime = 3.0f;
constexpr float kMaxWalkTime = 8.0f;
constexpr float kProbeHeight = 1.0f;

// Scales (x, z) to length 1 on the ground plane: (3, 4) gives (0.6, 0, 0.8). A near-zero input
// gives the zero vector, avoiding the division.
engine::Vec3 FlatUnit(float x, float z) {
    const engine::Vec3 v(x, 0.0f, z);
    const float length = engine::Magnitude(v);
    return length > 0.00001f ? v / length : engine::Vec3(0.0f);
}

}  // namespace

void AiActionPatrol::Reflect(engine::FieldVisitor& v) {
    v("animatorSpeed", animatorSpeed, {.min = 0.1, .max = 1});
    v("moveSpeed", moveSpeed, {.min = 0.1, .max = 5});
    v("obstacleCheckDistance", obstacleCheckDistance, {.min = 1, .max = 5});
    v("obstacleLayers", obstacleLayers);
    v("turnBacksInARow", turnBacksInARow, {.min = 0});
    v("headingSpeed", headingSpeed, {.min = 0});
}

std::string AiActionPatrol::Validate() const {
    return obstacleLayers.Check();
}

void AiActionPatrol::OnCreate() {
    FindNavAgent();
    obstacleMask = obstacleLayers.Value();
}

void AiActionPatrol::OnEnter() {
    AiActionBase::OnEnter();
    BuildPatrol();
    // HeadFor sets the agent's speed and destination but does not resume it, so that has to happen
    // here.
    ResumeAgent();
}

void AiActionPatrol::OnExit() {
    AiActionBase::OnExit();
    if (heading && navAgent) {
        navAgent->ResetPath();  // the next action gives the agent its own way, if any
    }
    SetHeading(false);
}

void AiActionPatrol::OnUpdate() {
    const engine::Transform* target = FindTarget();
    // HeadFor is true also when it has just asked for chase, so the step ends either way. When it
    // fails, StopHeading ends any earlier heading.
    if (target != nullptr && aiController->IsStraggler() && HeadFor(*target)) {
        return;
    }
    StopHeading();
    if (CheckObstacle()) {
        AvoidObstacle();
        return;
    }
    if (target == nullptr || !Sense()->DetectTargetInSenseView(target)) {
        OnPatrol();
    } else {
        aiController->OnTargetEnterSenseArea();
    }
}

void AiActionPatrol::BuildPatrol() {
    engine::Random& random = engine().random();
    patrolTime = 0.0f;
    turnBacks = 0;
    nextPatrolTime = random.Range(kMinWalkTime, kMaxWalkTime);
    const float x = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    moveDir = FlatUnit(x, z);
    FaceMoveDir();
}

bool AiActionPatrol::CheckObstacle() const {
    const engine::Vec3 origin = transform().position() + engine::Up() * kProbeHeight;
    // The frame's batch (ZombieRays) may have cast this very probe already.
    engine::Engine& running = engine();
    const int now = running.time().frameCount;
    if (running.InFrame() && probe.frame != now && ZombieRays::Of(running).castFrame() != now) {
        ZombieRays::Of(running).Prepare();
    }
    // A kept result counts only on an exact match: a zombie that moved or turned after planning
    // casts its own ray below.
    if (probe.frame == now && running.InFrame() && probe.origin == origin &&
        probe.direction == moveDir && probe.distance == obstacleCheckDistance &&
        probe.mask == obstacleMask) {
        return probe.hit;
    }
    return engine::Physics::Raycast(origin, moveDir, obstacleCheckDistance, obstacleMask)
        .has_value();
}

bool AiActionPatrol::PlanProbe(int frame, std::vector<engine::RaycastQuery>& rays) {
    // Kept apart from probe.frame, which KeepProbe sets along with the result, so planning alone
    // does not mark the probe as answered.
    probe.plannedFrame = frame;
    probe.origin = transform().position() + engine::Up() * kProbeHeight;
    probe.direction = moveDir;
    probe.distance = obstacleCheckDistance;
    probe.mask = obstacleMask;
    rays.push_back({probe.origin, moveDir, obstacleCheckDistance, obstacleMask,
                    engine::QueryTriggerInteraction::UseGlobal});
    return true;
}

void AiActionPatrol::KeepProbe(const engine::RaycastQuery& planned) {
    probe.frame = probe.plannedFrame;
    probe.hit = planned.hit;
}

void AiActionPatrol::AvoidObstacle() {
    // With turnBacksInARow at 2, two obstacles reverse the walk and the third draws a fresh one,
    // where BuildPatrol zeroes the count. At 0 each obstacle draws afresh.
    if (turnBacks >= turnBacksInARow) {
        BuildPatrol();
        return;
    }
    ChangeMoveDir();
    ++turnBacks;
}

void AiActionPatrol::ChangeMoveDir() {
    patrolTime = 0.0f;
    nextPatrolTime = engine().random().Range(kMinWalkTime, kMaxWalkTime);
    moveDir = FlatUnit(-moveDir.x, -moveDir.z);
    FaceMoveDir();
}

void AiActionPatrol::OnPatrol() {
    const float dt = StepTime();
    patrolTime += dt;
    SetForwardSpeed(animatorSpeed);
    if (engine::CharacterController* controller = aiController->characterController.Get()) {
        // Queued: a horde's patrol moves are solved together once every zombie has stepped.
        controller->QueueMove(moveDir * moveSpeed * dt);
    }
    if (patrolTime > nextPatrolTime) {
        BuildPatrol();
    }
}

bool AiActionPatrol::HeadFor(const engine::Transform& target) {
    if (Sense()->DetectTargetInSenseView(&target)) {
        aiController->OnTargetEnterSenseArea();
        return true;
    }
    // A path from where it stands (a zombie off the mesh has none, and wanders on).
    if (!navAgent || !navAgent->isOnNavMesh() || !navAgent->SetDestination(target.position())) {
        return false;
    }
    navAgent->speed = headingSpeed;
    SetHeading(true);
    SetForwardSpeed(animatorSpeed);  // it walks, as on patrol
    return true;
}

void AiActionPatrol::StopHeading() {
    // Without this return an ordinary wanderer would draw a new walk on each step and never finish
    // one.
    if (!heading) {
        return;
    }
    SetHeading(false);
    if (navAgent) {
        navAgent->ResetPath();
    }
    BuildPatrol();
}

void AiActionPatrol::SetHeading(bool value) {
    heading = value;
    if (aiController) {
        aiController->SetHeading(value);
    }
}

void AiActionPatrol::FaceMoveDir() {
    transform().SetForward(moveDir);
}
