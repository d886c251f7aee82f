/*
 * Gathers the zombies' rays once a frame, casts them together and deals the results out. Prepare
 * first lets each eligible sense and patrol action append its rays, noting in an Asker where they
 * begin, then casts the whole list, then returns the results by those indices. The vectors are
 * cleared but keep their memory from frame to frame.
 */
#include "enemies/ZombieRays.h"

#include "enemies/AiActionPatrol.h"
#include "enemies/AiController.h"
#include "enemies/EnemySense.h"
#include "enemies/ZombieDetail.h"
#include "enemies/ZombieRoster.h"
#include "world/TagDef.h"

ZombieRays::ZombieRays(engine::Engine& engine) : owner(engine) {
    TakeRosterRoom();
}

void ZombieRays::TakeRosterRoom() {
    // At most two sight rays and a probe for each zombie: room for the roster's room, so the
    // batch grows only when the roster does.
    const ZombieRoster* roster = owner.FindExtension<ZombieRoster>();
    // The askers' capacity stands for both lists: a roster with room for 1000 gives 3000 rays and
    // 2000 askers.
    if (roster != nullptr && askers.capacity() < 2 * roster->Capacity()) {
        rays.reserve(3 * roster->Capacity());
        askers.reserve(2 * roster->Capacity());
    }
}

void ZombieRays::Prepare() {
    const int now = owner.time().frameCount;
    if (frame == now) {
        return;
    }
    // Marked before any work, so a further call in this frame returns at once, even when there is
    // no roster.
    frame = now;
    rays.clear();
    askers.clear();
    ZombieRoster* roster = owner.FindExtension<ZombieRoster>();
    if (roster == nullptr) {
        return;
    }
    const engine::Transform* target = ZombieDetail::Of(owner).Player();
    TakeRosterRoom();
    for (const engine::Ref<AiController>& listed : roster->Controllers()) {
        AiController* ai = listed.Get();
        if (ai == nullptr || !ai->IsRunning() || ai->IsDeath() || !ai->MayStepThisFrame()) {
            continue;
        }
        Quorvel::EnemySense* sense = ai->enemySense.Get();
        if (sense != nullptr && target != nullptr && sense->IsRunning() &&
            sense->gameObject().CompareTag(TagDef::Enemy)) {
            // An index rather than a pointer, since `rays` may move in memory as later zombies
            // append to it.
            const std::size_t first = rays.size();
            if (sense->PlanSight(*target, frame, rays)) {
                askers.push_back({sense, nullptr, first});
            }
        }
        if (ai->ActionType() == ai_action_type_patrol) {
            if (auto* patrol = dynamic_cast<AiActionPatrol*>(ai->CurrentActionOrNull())) {
                const std::size_t first = rays.size();
                if (patrol->PlanProbe(frame, rays)) {
                    askers.push_back({nullptr, patrol, first});
                }
            }
        }
    }
    engine::Physics::Raycasts(rays);
    // The askers' plain pointers are used only within the call that collected them; the next batch
    // clears them first.
    for (const Asker& asker : askers) {
        if (asker.sense != nullptr) {
            asker.sense->KeepSight(&rays[asker.first]);
        } else {
            asker.patrol->KeepProbe(rays[asker.first]);
        }
    }
}
