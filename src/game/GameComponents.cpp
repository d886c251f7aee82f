#include "game/GameComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "world/BloodEffect.h"
#include "world/PoolObject.h"
#include "world/SimpleObjectPool.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<PoolObject>();
    registry.Register<BloodEffect>();
    registry.Register<SimpleObjectPool>();
}
