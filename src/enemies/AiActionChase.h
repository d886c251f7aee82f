#pragma once
// A zombie running at the player it sees over the navigation mesh, faster when the player is
// near; it attacks once the player is in its attack field and patrols again when it loses
// sight of the player.

#include "enemies/AiActionBase.h"

class AiActionChase : public AiActionBase {
    NF_COMPONENT(AiActionChase)
  public:
    AiActionChase() : AiActionBase(ai_action_type_chase) {}

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnter() override;
    void OnUpdate() override;

    float chaseSpeed = 3.0f;        // agent speed, units per second, player seen but not near
    float nearByChaseSpeed = 6.0f;  // agent speed, units per second, player near by

  private:
    void ChaseTarget(const engine::Transform& target);
};
