#pragma once
// Common base of a zombie's six actions. The owning AiController enters, exits and lets the
// current action think; an action does nothing per frame by itself.

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshAgent.h"
#include "world/GameEnums.h"

class AiController;

namespace engine {
class Animator;
}

namespace Quorvel {
class EnemySense;
}

class AiActionBase : public engine::Behaviour {
  public:
    ai_action_type ActionType() const { return actionType; }
    ai_action_state ActionState() const { return actionState; }
    void ActionState(ai_action_state state) { actionState = state; }
    void SetController(AiController& ac) { aiController = &ac; }

    virtual void OnEnter();
    virtual void OnExit();
    // One thinking step.
    virtual void OnUpdate() {}

  protected:
    explicit AiActionBase(ai_action_type type) : actionType(type) {}

    // The controller's sense, animator and target (the player); nullptr when absent.
    Quorvel::EnemySense* Sense() const;
    engine::Animator* Anim() const;
    engine::Transform* FindTarget() const;
    // Scaled seconds of the controller's step (see AiController::StepTime).
    float StepTime() const;
    void SetForwardSpeed(float value) const;
    void SetTrigger(std::string_view name) const;

    // Looks up the navigation agent on the zombie's own object (at creation).
    void FindNavAgent();
    // Speed 0 and stopped.
    void StopAgent() const;
    void ResumeAgent() const;

    engine::Ref<AiController> aiController;
    engine::Ref<engine::NavMeshAgent> navAgent;

  private:
    ai_action_type actionType;
    ai_action_state actionState = ai_action_state_stopped;
};
