#include "enemies/AiController.h"

#include <cmath>
#include "enemies/AiActionBase.h"
#include "enemies/BodyFade.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySense.h"
#include "enemies/HitFlash.h"
#include "enemies/ZombieDeaths.h"
#include "enemies/ZombieDetail.h"
#include "enemies/ZombieRoster.h"
#include "items/KillStatistics.h"
#include "platform/animation/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/ActorBlood.h"
#include "player/ActorMouth.h"
#include "player/Character.h"
#include "world/GameWorld.h"
#include "world/LayerNames.h"
#include "world/TagDef.h"

namespace {
constexpr float kBulletDamage = 20.0f;
}

void AiController::Reflect(engine::FieldVisitor& v) {
    v("animator", animator);
    v("characterController", characterController);
    v("enemySense", enemySense);
    v("actorMouth", actorMouth);
    v("blood", blood);
    v("attackDamage", attackDamage);
    v("deathDelayRemvoveTime", deathDelayRemvoveTime, {.min = 0});
    v("thinkingTime", thinkingTime, {.min = 0});
}

int AiController::CountLiving(const engine::Scene& scene) {
    int living = 0;
    for (const engine::GameObject* object : scene.ObjectsWithTag(TagDef::Enemy)) {
        const AiController* ai = object->GetComponent<AiController>();
        living += ai != nullptr && !ai->IsDeath() ? 1 : 0;
    }
    return living;
}

void AiController::OnCreate() {
    ZombieRoster::Of(engine()).Add(*this);
}

void AiController::OnDestroy() {
    if (ZombieRoster* roster = engine().FindExtension<ZombieRoster>()) {
        roster->Remove(*this);
    }
}

void AiController::OnStart() {
    runningEngine = &engine();
    actionList.fill(nullptr);
    actionCount = 0;
    // The first action of each type in component order, walked in place (no list is built).
    for (int type = ai_action_type_idle; type <= ai_action_type_death; ++type) {
        AiActionBase* first = nullptr;
        gameObject().ForEachComponent<AiActionBase>([&first, type](AiActionBase& action) {
            if (first == nullptr && action.ActionType() == type) {
                first = &action;
            }
        });
        if (first != nullptr) {
            actionList[actionCount++] = first;
        }
    }
    for (const engine::Ref<AiActionBase>& action : Actions()) {
        action->SetController(*this);
    }
    settledType = static_cast<ai_action_type>(-1);
    // Far zombies spread their steps over the frames by where they start.
    const engine::Vec3 at = transform().position();
    farCount = static_cast<int>(std::fabs(std::floor(at.x * 3.0f + at.z * 7.0f))) %
               ZombieDetail::kFarInterval;
}

bool AiController::TakesStep(ZombieDetail& detail, bool inTransition,
                             const Quorvel::EnemySense* sense, engine::Animator* anim) {
    const engine::Vec3 at = transform().position();
    bool near = true;
    if (sense != nullptr) {
        const engine::Transform* target = detail.Player();
        near = false;
        if (target != nullptr) {
            const engine::Vec3 to = target->position() - at;
            const float reach = sense->senseDetectRadius + ZombieDetail::kNearMargin;
            near = to.x * to.x + to.z * to.z <= reach * reach;
        }
    }
    const bool onScreen = detail.OnScreen(at + engine::Up());
    detailed = inTransition || near || onScreen;
    if (anim != nullptr) {
        anim->SetUpdateInterval(detailed ? 1 : ZombieDetail::kFarInterval);
        anim->SetPoseWrites(onScreen);
    }
    // The count runs on whatever the detail, so each zombie keeps its own phase.
    farCount = (farCount + 1) % ZombieDetail::kFarInterval;
    return detailed || farCount == 0;
}

void AiController::OnFrame() {
    // The actions reach this controller through its handle when they think: asked for now,
    // it arrives while the step's other reads wait, instead of after them.
    __builtin_prefetch(Handle().get());
    engine::Engine& running = *runningEngine;
    gatheredTime += running.time().deltaTime;
    // The sense and the animator are each behind a handle of their own: read first, their
    // misses overlap the current action's chain instead of following it. The sense's virtual
    // table is read when the current action looks for the target.
    const Quorvel::EnemySense* sense = enemySense.Get();
    __builtin_prefetch(sense);
    if (detailed) {
        // Likely to think again this frame: the sense compares this object's tag first.
        __builtin_prefetch(gameObject().tag().data());
    }
    engine::Animator* anim = animator.Get();
    // Only this controller enters and exits its actions, so after a pair of passes for the
    // current type nothing changes until a transition; the current action is checked still.
    const AiActionBase* current = CurrentAction();
    // Its virtual table is read when it thinks, after this step's level of detail.
    __builtin_prefetch(current);
    const bool inTransition =
        curActionType != settledType ||
        (current != nullptr && current->ActionState() != ai_action_state_running);
    if (!TakesStep(ZombieDetail::Of(running), inTransition, sense, anim)) {
        return;
    }
    stepTime = gatheredTime;
    gatheredTime = 0.0f;
    thinkingElapsed += stepTime;
    if (inTransition) {
        RunPasses();
    }
    const bool sensing = curActionType == ai_action_type_chase ||
                         curActionType == ai_action_type_attack ||
                         curActionType == ai_action_type_damage;
    unsensedTime = sensing ? 0.0f : unsensedTime + stepTime;
    // Indexed by the type's value: a template must carry all six actions.
    const auto index = static_cast<std::size_t>(curActionType);
    if (thinkingElapsed > thinkingTime && index < actionCount && actionList[index]) {
        actionList[index]->OnUpdate();
    }
}

bool AiController::IsStraggler() {
    return ZombieRoster::Of(engine()).CallsStraggler(unsensedTime, heading);
}

AiActionBase* AiController::CurrentAction() const {
    const auto index = static_cast<std::size_t>(curActionType);
    if (index < actionCount) {
        AiActionBase* action = actionList[index].Get();
        if (action != nullptr && action->ActionType() == curActionType) {
            return action;
        }
    }
    for (const engine::Ref<AiActionBase>& action : Actions()) {
        if (action && action->ActionType() == curActionType) {
            return action.Get();
        }
    }
    return nullptr;
}

void AiController::RunPasses() {
    const ai_action_type passType = curActionType;
    for (const engine::Ref<AiActionBase>& action : Actions()) {
        if (action && action->ActionState() == ai_action_state_running &&
            action->ActionType() != curActionType) {
            action->OnExit();
        }
    }
    for (const engine::Ref<AiActionBase>& action : Actions()) {
        if (action && action->ActionState() == ai_action_state_stopped &&
            action->ActionType() == curActionType) {
            action->OnEnter();
        }
    }
    // A transition asked for by an exit or enter leaves the next frame in transition.
    settledType = curActionType == passType ? passType : static_cast<ai_action_type>(-1);
}

void AiController::SetCurActionType(ai_action_type value) {
    curActionType = value;
    if (value == ai_action_type_death && HasEngine()) {
        ZombieDeaths::Of(engine()).Note();
    }
}

void AiController::Transit(ai_action_type type, float thinking) {
    SetCurActionType(type);
    thinkingElapsed = thinking;
}

void AiController::OnTargetEnterSenseArea() {
    Transit(ai_action_type_chase, thinking_type_immediately);
}

void AiController::OnTargetOutSenseArea() {
    Transit(ai_action_type_patrol, thinking_type_immediately);
}

void AiController::OnTargetEnterAttackArea() {
    Transit(ai_action_type_attack, thinking_type_immediately);
}

void AiController::OnTargetOutAttackArea() {
    Transit(ai_action_type_idle, thinking_type_wait);
}

void AiController::OnDamageEnd() {
    Transit(ai_action_type_idle, thinking_type_immediately);
}

void AiController::OnAttackedByBullet() {
    blood -= kBulletDamage;
    if (HitFlash* flash = GetComponent<HitFlash>()) {
        flash->Flash();
    }
    Transit(blood > 0.0f ? ai_action_type_damage : ai_action_type_death, thinking_type_immediately);
}

void AiController::OnAttackTarget(const engine::Transform* targetTrans) {
    if (!enemySense || targetTrans == nullptr ||
        !enemySense->DetectTargetInArea(targetTrans, enemySense->attackDamageAngle,
                                        enemySense->attackDamageRadius)) {
        return;
    }
    const Character* character = targetTrans->gameObject().GetComponent<Character>();
    ActorBlood* targetBlood = character != nullptr ? character->Blood() : nullptr;
    if (targetBlood != nullptr) {
        targetBlood->OnDamage(attackDamage);
    }
}

void AiController::OnDeath() {
    const engine::Vec3 position = transform().position();
    if (actorMouth) {
        actorMouth->PlayDeathSpeek();
    }
    if (GameWorld* world = GameWorld::Instance()) {
        world->PlayKilledSoundEffect(position);
    }
    gameObject().SetLayer(engine::Physics::NameToLayer(std::string(LayerNames::Death)));
    if (GameWorld* world = GameWorld::Instance(); world != nullptr && world->killStatistics) {
        world->killStatistics->KillEnemy(gameObject());
    }
    if (engine::Trace::Enabled()) {
        const EnemyInfo* info = GetComponent<EnemyInfo>();
        engine::Trace::Emit(
            engine::TraceRecord{"kill"}
                .Add("kind", info != nullptr ? static_cast<int>(info->enemyType) : -1)
                .Add("name", gameObject().name)
                .Add("position", position));
    }
    engine().Destroy(gameObject(), deathDelayRemvoveTime);
    if (BodyFade* fade = GetComponent<BodyFade>()) {
        fade->Begin(deathDelayRemvoveTime);
    }
}
