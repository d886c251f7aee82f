/*
 * Picks the player as target for an object tagged Enemy, using the engine's shared lookup when the
 * object has an engine and a direct scene search otherwise.
 */
#include "enemies/EnemySense.h"

#include "enemies/ZombieDetail.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "world/TagDef.h"

namespace Quorvel {

engine::Transform* EnemySense::FindTarget() {
    if (!gameObject().CompareTag(TagDef::Enemy)) {
        return nullptr;
    }
    if (engine::Engine* running = gameObject().engine()) {
        return ZombieDetail::Of(*running).Player();
    }
    engine::GameObject* player = gameObject().scene().FindWithTag(TagDef::Player);
    return player != nullptr ? &player->transform() : nullptr;
}

}  // namespace Quorvel
