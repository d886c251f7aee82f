#pragma once
// The physics of one engine: Bullet for bodies and contacts, stepped in the fixed step, and
// our own grid of shapes for rays and character moves. Colliders join while they run; moves
// made by code (transform writes, layer changes) are picked up at the next step. Contacts
// are delivered after the step to every running component of both objects. Game code asks
// its queries through Physics; the engine's own calls are in PhysicsWorldInternal.h.

#include <memory>

#include "platform/core/Engine.h"

namespace engine {

class PhysicsWorld : public EngineExtension {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Engine& engine) { return engine.Extension<PhysicsWorld>(); }

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;

    // Raycasts and character moves run on our own grid of shapes; Library sends them to
    // Bullet's general ray test and convex sweep instead (slower; kept for comparison in
    // the benchmarks; character moves there slide but do not climb steps).
    enum class QueryPath { Own, Library };
    QueryPath queryPath = QueryPath::Own;

    // Colliders in the world, and the collision objects Bullet holds for them (static
    // colliders, triggers and bodies; characters live on our grid only): for leak checks.
    int colliderCount() const;
    int libraryObjectCount() const;
    // Room for `count` colliders at once, made now (a benchmark before its horde): the slots
    // beyond those in use are added with their lists' room, to be handed out in the order new
    // slots would be. The collision grid, the queued moves and the removal lists get room
    // for as many.
    void ReserveColliders(int count);

    struct Impl;

  private:
    friend struct PhysicsWorldInternal;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
