/*
 * Takes a snapshot of counters kept by other systems and formats it as one line. The object and
 * observer counts come from static counters, the others from the physics and navigation worlds of
 * the given engine. Nothing is kept between calls, so a caller holds two snapshots and compares
 * them.
 */
#include "world/LiveCounts.h"

#include "foundation/MessageCenter.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"

LiveCounts LiveCounts::Of(engine::Engine& engine) {
    LiveCounts counts;
    counts.objects = engine::Object::LiveCount();
    counts.observers = static_cast<std::int64_t>(Quorvel::MessageCenter::ObserverCount());
    const engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(engine);
    counts.colliders = physics.colliderCount();
    counts.bodies = physics.libraryObjectCount();
    const engine::NavigationWorld& navigation = engine::NavigationWorld::Of(engine);
    counts.agents = navigation.agentCount();
    counts.crowdAgents = navigation.crowdAgentCount();
    return counts;
}

// A new field must be added here and in Of, or two snapshots could differ while their texts read
// the same.
std::string LiveCounts::Text() const {
    return "objects " + std::to_string(objects) + ", observers " + std::to_string(observers) +
           ", colliders " + std::to_string(colliders) + ", bodies " + std::to_string(bodies) +
           ", agents " + std::to_string(agents) + ", crowd agents " + std::to_string(crowdAgents);
}
