#pragma once
// The brain of one zombie: its blood and blow damage, its six actions and a small scheduler
// that exits the old action, enters the current one and lets it think once a thinking time
// has passed. Bullets, the actions and the death action drive it through its transitions.
//
// Level of detail (ZombieDetail): a zombie that is neither on screen nor near the player, and
// has no action to enter or exit, steps only every ZombieDetail::kFarInterval-th frame with
// the scaled time gathered since its last step (its thinking timer and its actions' timers
// count all of it), and has its animator advance at the same rate. On screen, near the
// player or in a transition it steps every frame. Off screen its animator leaves the model's
// pivots unposed (states still run); the full pose is written once it is on screen again.

#include <array>
#include <cstdint>
#include <span>

#include "enemies/ZombieDetail.h"
#include "platform/core/Component.h"
#include "world/GameEnums.h"

class ActorMouth;
class AiActionBase;

namespace engine {
class Animator;
class Scene;
class CharacterController;
}  // namespace engine

namespace Quorvel {
class EnemySense;
}

class AiController final : public engine::Behaviour {
    NF_COMPONENT(AiController)
  public:
    // Thinking-timer values a transition sets: think on the next step, or wait thinkingTime.
    static constexpr float thinking_type_immediately = 100.0f;
    static constexpr float thinking_type_wait = 0.0f;

    void Reflect(engine::FieldVisitor& v) override;
    // Joins and leaves the engine's ZombieRoster.
    void OnCreate() override;
    void OnDestroy() override;
    // Gathers the actions on this object, one per action type in type order.
    void OnStart() override;
    // Exit pass, enter pass, then the current action thinks once the timer exceeds
    // thinkingTime (every frame after that, until a transition resets the timer).
    void OnFrame() override;

    void OnTargetEnterSenseArea();
    void OnTargetOutSenseArea();
    void OnTargetEnterAttackArea();
    void OnTargetOutAttackArea();
    void OnDamageEnd();
    // blood -= 20, then damage while blood stays above 0, else death; thinks at once. The
    // zombie's HitFlash (if any) flashes.
    void OnAttackedByBullet();
    // A blow lands: the target's Character loses attackDamage blood if it stands in the
    // sense's damage sector. Also lands when this zombie has died since the swing.
    void OnAttackTarget(const engine::Transform* targetTrans);
    // Death speech, kill sound, layer "Death", kill trace, removal after deathDelayRemvoveTime
    // (its BodyFade, if any, fades the body out before then).
    void OnDeath();

    bool IsDeath() const { return curActionType == ai_action_type_death; }
    // Zombies of the scene (objects tagged "Enemy" with a controller) that are not dead; reads
    // the scene's tag index and allocates nothing.
    static int CountLiving(const engine::Scene& scene);
    ai_action_type ActionType() const { return curActionType; }
    // The action of the current type, or nullptr.
    AiActionBase* CurrentActionOrNull() const { return CurrentAction(); }
    // A turn to death is counted in the engine's ZombieDeaths (for the lists of zombies).
    void SetCurActionType(ai_action_type value);

    // Scaled seconds of this step: the frame's delta, or what a far zombie gathered.
    float StepTime() const { return stepTime; }
    // Stepped every frame (on screen, near the player or in a transition) the last frame.
    bool IsDetailed() const { return detailed; }
    // Likely to step this frame (asked before its OnFrame): detailed, or its far turn is due.
    bool MayStepThisFrame() const {
        return detailed || (farCount + 1) % ZombieDetail::kFarInterval == 0;
    }
    // Scaled seconds since the zombie last sensed the player: since it last chased, attacked
    // or was hurt, else since it was made.
    float UnsensedTime() const { return unsensedTime; }
    // A straggler heads for the player (its patrol asks): the engine's straggler caller (the
    // running wave manager, see ZombieRoster) decides it from UnsensedTime; never without one.
    bool IsStraggler();
    // Set by the patrol while it heads for the player as a straggler.
    bool IsHeading() const { return heading; }
    void SetHeading(bool value) { heading = value; }

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<Quorvel::EnemySense> enemySense;
    engine::Ref<ActorMouth> actorMouth;
    float blood = 100.0f;  // may go below 0
    std::int32_t attackDamage = 10;
    float deathDelayRemvoveTime = 30.0f;  // seconds from death to removal
    float thinkingTime = 1.0f;            // seconds

  private:
    void Transit(ai_action_type type, float thinking);
    // Decides this frame's level of detail; true when the zombie steps this frame. `sense`
    // and `anim` are enemySense and animator, read at the start of the frame.
    bool TakesStep(ZombieDetail& detail, bool inTransition, const Quorvel::EnemySense* sense,
                   engine::Animator* anim);
    AiActionBase* CurrentAction() const;
    // Exits every running action of another type, then enters the current one.
    void RunPasses();
    std::span<const engine::Ref<AiActionBase>> Actions() const {
        return {actionList.data(), actionCount};
    }

    // The engine this zombie runs in, taken at start: read every frame from the controller's
    // own line instead of through its object and scene.
    engine::Engine* runningEngine = nullptr;
    float thinkingElapsed = 0.0f;
    ai_action_type curActionType = ai_action_type_idle;
    // The type the last passes settled on (-1: none yet, or moved on during them).
    ai_action_type settledType = static_cast<ai_action_type>(-1);
    float stepTime = 0.0f;
    float unsensedTime = 0.0f;
    bool heading = false;
    float gatheredTime = 0.0f;  // scaled seconds since the last step
    int farCount = 0;           // frames counted while far, from a per-zombie phase
    bool detailed = true;
    // Indexed by action type, the first actionCount filled: kept in the controller, so the
    // current action is one hop from it every frame rather than two.
    std::array<engine::Ref<AiActionBase>, ai_action_type_count> actionList;
    std::size_t actionCount = 0;
    int rosterIndex = -1;  // slot in the engine's ZombieRoster; -1 while not listed

    friend class ZombieRoster;
};
