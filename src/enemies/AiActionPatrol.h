#pragma once
// A zombie wandering: walks a random horizontal direction with its character controller for
// 3 to 8 seconds, turns back when an obstacle is ahead, and starts chasing once it sees the
// player. Turned back turnBacksInARow times without finishing a walk, it draws a fresh
// direction at the next obstacle instead: turning back exactly, and timing a new walk from
// each turn, it would pace for ever between two obstacles nearer than a walk's length.
// A straggler (AiController::IsStraggler) walks no direction of its own: its navigation agent
// takes it toward the player at headingSpeed, until it sees him and chases.

#include <cstdint>
#include <vector>

#include "enemies/AiActionBase.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

class AiActionPatrol : public AiActionBase {
    NF_COMPONENT(AiActionPatrol)
  public:
    AiActionPatrol() : AiActionBase(ai_action_type_patrol) {}

    void Reflect(engine::FieldVisitor& v) override;
    std::string Validate() const override;
    void OnCreate() override;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    float animatorSpeed = 0.8f;          // "ForwardSpeed" while patrolling, 0.1..1
    float moveSpeed = 2.0f;              // units per second, 0.1..5
    float obstacleCheckDistance = 3.0f;  // length of the obstacle probe, 1..5
    engine::LayerMask obstacleLayers;
    std::int32_t turnBacksInARow = 2;  // exact turn-backs before a fresh direction, >= 0
    float headingSpeed = 2.0f;         // units per second a straggler walks to the player

    // For ZombieRays: appends this frame's obstacle probe (always; true). KeepProbe takes its
    // result back.
    bool PlanProbe(int frame, std::vector<engine::RaycastQuery>& rays);
    void KeepProbe(const engine::RaycastQuery& planned);

  private:
    // New walk time and direction (x then z drawn from [-1, 1], normalized); faces it.
    void BuildPatrol();
    // At an obstacle: turns back, or after turnBacksInARow turns draws a fresh direction.
    void AvoidObstacle();
    // A ray 1 unit above the origin along moveDir, obstacleCheckDistance long.
    bool CheckObstacle() const;
    // Turns back: the reverse direction and a new walk time.
    void ChangeMoveDir();
    void OnPatrol();
    void FaceMoveDir();
    // A straggler's think step: chases once it sees `target`, else heads for it; false
    // (nothing done) without a path to it.
    bool HeadFor(const engine::Transform& target);
    // Back to wandering: the heading's path is dropped.
    void StopHeading();
    // Notes whether it heads in, here and on the controller (the wave manager counts them).
    void SetHeading(bool value);

    float patrolTime = 0.0f;
    float nextPatrolTime = 0.0f;
    engine::Vec3 moveDir{0.0f};
    std::int32_t turnBacks = 0;  // turn-backs since the last fresh direction
    bool heading = false;        // the agent has a straggler's path to the player
    std::uint32_t obstacleMask = 0;
    // The batch's probe of one frame, as it was cast.
    struct Probe {
        int frame = -1;  // -1: none kept
        int plannedFrame = -1;
        engine::Vec3 origin{0.0f};
        engine::Vec3 direction{0.0f};
        float distance = 0.0f;
        std::uint32_t mask = 0;
        bool hit = false;
    };
    Probe probe;
};
