#pragma once
// The private state of a PhysicsWorld (internal to src/platform/physics): the Bullet world,
// our grid, one proxy per running collider, the touching pairs and the step's contact events.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotion.h"
#include "platform/physics/ChunkedLists.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionGrid.h"
#include "platform/physics/IdSet.h"
#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Rigidbody;

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Rotation taking +Y onto `dir` (a unit vector).
inline Quat FromUpTo(Vec3 dir) {
    const float d = glm::dot(Up(), dir);
    if (d > 0.99999f) {
        return Identity();
    }
    if (d < -0.99999f) {
        return AngleAxis(180.0f, Right());
    }
    const Vec3 axis = glm::cross(Up(), dir);
    return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

// How a collider takes part: fixed shapes never move by themselves; followers copy their
// object's placement each step (triggers and extra shapes on bodies and characters).
enum class ProxyKind { Static, Trigger, Character, Body, Follower };

// What the step's pass over every proxy reads comes first, in one cache line of each.
struct alignas(64) Proxy {
    bool live = false;
    bool trigger = false;
    bool triggerBody = false;  // a trigger carried by a rigidbody: it meets other triggers
    bool kinematic = false;    // Body: created as a kinematic body
    ProxyKind kind = ProxyKind::Static;
    int layer = 0;
    std::uint32_t revision = 0;
    Collider* collider = nullptr;
    GameObject* owner = nullptr;
    Rigidbody* body = nullptr;
    Ref<Collider> ref;
    Vec4 signature{0.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> child;  // inside a compound, for offset body shapes
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;
    std::vector<int> gridItems;
    // gridItems' first entry (-1 when none), in the proxy itself: a moving proxy has exactly
    // one, and its every move reads it.
    int firstGridItem = -1;
    Vec3 before{0.0f};         // Body: centre before the last step
    float sweepExtent = 0.0f;  // simulated Body: smallest extent, for our swept test
    ChunkedLists<std::uint64_t>::List pairKeys;  // active pairs it is part of (in pairLists)
};

// The Bullet body and shapes of a moving body's collider while it is disabled, kept for when it
// runs again with the same shape: a pooled bullet goes out and back hundreds of times a
// second, and building and tearing down its body each time was a tenth of the flood's step.
struct ParkedBody {
    Ref<Collider> collider;
    Vec4 signature{0.0f};
    bool trigger = false;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> child;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody; empty in a free slot
};

// Bullet's solver with its working arrays given room for a fight up front: they grow one
// doubling at a time as more bodies touch in a step, each doubling an allocation mid-game.
struct RoomySolver : btSequentialImpulseConstraintSolver {
    RoomySolver() {
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(kContacts);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(kContacts);
    }
    static constexpr int kBodies = 1024;
    static constexpr int kContacts = 2048;
};

// Keeps pairs that the game does not want out of Bullet's pair cache.
struct PairFilter : btOverlapFilterCallback {
    PhysicsWorld::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct ActivePair {
    int a = -1;
    int b = -1;
    bool trigger = false;
    std::uint32_t seenStep = 0;
    bool heard[2] = {false, false};  // whether each side has been told of the enter
};

struct ContactEvent {
    enum Type { Enter, Stay, Exit } type = Enter;
    std::uint64_t key = 0;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    bool to[2] = {true, true};  // exits go only to sides that heard the enter
    Collision forA;
    Collision forB;
    // A body meeting a character on our grid: its Collision details are written when it is
    // delivered, since in a horde most are never delivered (the bullet that made them is
    // back in its pool after the first).
    bool ownPending = false;
    int ownBody = -1;
    int ownCharacter = -1;
    Vec3 ownPoint{0.0f};
    Vec3 ownNormal{0.0f};
    Vec3 ownRelative{0.0f};  // character's velocity minus the body's, when seen
    float ownGap = 0.0f;
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // Bodies are swept on our grid (SweepBody); Bullet need not stretch their bounds
        // over each step's motion.
        world.getDispatchInfo().m_useContinuous = false;
        pairs.Reserve(kPairRoom);
        pairLists.Reserve(kPairChunkRoom);
        events.reserve(kEventRoom);
        bodyIds.Reserve(kListedRoom);
        seekerIds.Reserve(kListedRoom);
    }
    static constexpr std::size_t kListedRoom = 16384;  // proxy ids: a flood of ten thousand
    static constexpr std::size_t kPairRoom = 16384;    // touching pairs: a flood of ten thousand
    static constexpr std::size_t kPairChunkRoom = 16384;
    static constexpr std::size_t kEventRoom = 8192;  // a step's contact events in a horde
    ~Impl() {
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            if (proxies[i].live) {
                DetachFromWorld(proxies[i]);
            }
        }
    }

    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    RoomySolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    CollisionGrid grid;
    std::vector<Proxy> proxies;
    std::vector<int> freeIds;
    // Live proxies in id order that are bodies, and that look for characters on the grid
    // (bodies and triggers): the step's passes over them read no other proxy.
    IdSet bodyIds;
    IdSet seekerIds;
    std::vector<Ref<Collider>> pending;
    std::vector<Ref<Collider>> flushing;
    PairTable<ActivePair> pairs;
    // Every proxy's list of its pairs, in chunks of one pool.
    ChunkedLists<std::uint64_t> pairLists;
    // The step's events: the first eventCount entries. Entries past it keep their room (the
    // collision details' contact lists) for the next step.
    std::vector<ContactEvent> events;
    std::size_t eventCount = 0;
    // Exits of the pairs of removed colliders, waiting for delivery; a hook may remove
    // another collider meanwhile, whose exits go on top.
    std::vector<ContactEvent> removedExits;
    std::uint32_t steps = 0;
    int hookId = 0;
    int moverId = -1;
    int moverLayer = 0;
    CharacterMotion mover{grid};
    // The moves queued during the behaviours' step, solved together after it (PhysicsMoves.cpp);
    // the room is kept from frame to frame.
    struct QueuedMove {
        Ref<CharacterController> controller;
        Vec3 motion{0.0f};
        ColliderGeometry start;  // the capsule where the solve found it
        Vec3 at{0.0f};           // its transform's position then
        CharacterMoveResult result;
        int id = -1;  // its proxy, or -1: not moved
    };
    std::vector<QueuedMove> queuedMoves;
    // The movers of the job system's other threads (slot k uses threadMovers[k - 1]).
    std::vector<std::unique_ptr<CharacterMotion>> threadMovers;
    int settleHookId = 0;
    std::vector<ParkedBody> parked;
    std::vector<int> parkedFree;
    std::size_t parkedSweep = 0;  // the next slot checked for a collider destroyed meanwhile

    // --- pair rules (inline: the broadphase filter and the contact loops ask per pair) ---

    bool ShouldPair(const Proxy& a, const Proxy& b) const {
        // Two triggers meet only when one of them rides on a rigidbody (a flashlight's
        // sphere entering a light-off area); static zones and the volumes on characters
        // never pair with each other.
        if (a.owner == b.owner || (a.trigger && b.trigger && !a.triggerBody && !b.triggerBody)) {
            return false;
        }
        const bool aFixed = a.kind == ProxyKind::Static || a.kind == ProxyKind::Trigger;
        const bool bFixed = b.kind == ProxyKind::Static || b.kind == ProxyKind::Trigger;
        if (aFixed && bFixed) {
            return false;
        }
        // Characters meet fixed shapes and each other in their own mover.
        const bool aChar = a.kind == ProxyKind::Character;
        const bool bChar = b.kind == ProxyKind::Character;
        if ((aChar && bChar) || (aChar && b.kind == ProxyKind::Static) ||
            (bChar && a.kind == ProxyKind::Static)) {
            return false;
        }
        return engine.settings().LayersCollide(a.layer, b.layer);
    }

    // Layers that collide with `layer`, as a mask.
    std::uint32_t CollidingLayers(int layer) const {
        return engine.settings().CollisionMask(layer);
    }

    bool BlocksMover(const GridItem& item) const {
        if (item.owner == moverId) {
            return false;
        }
        const Proxy& other = proxies[static_cast<std::size_t>(item.owner)];
        if (other.trigger || (other.kind == ProxyKind::Body && !other.kinematic)) {
            return false;
        }
        return engine.settings().LayersCollide(moverLayer, other.owner->layer());
    }

    // --- proxies and their sync with Bullet (PhysicsProxies.cpp) ---

    void Flush();
    btTransform PlacementOf(const ColliderGeometry& g) const;
    std::unique_ptr<btCollisionShape> MakeShape(Proxy& p, const ColliderGeometry& g);
    static float SmallestExtent(const ColliderGeometry& g);
    void Create(Collider& c);
    void AttachToWorld(Proxy& p);
    void DetachFromWorld(Proxy& p);
    void AddGridItems(int id, Proxy& p, const ColliderGeometry& g);
    void UpdateGridItems(int id, Proxy& p, const ColliderGeometry& g);
    template <class F>
    static void ForEachGridItem(int id, const Proxy& p, const ColliderGeometry& g, F&& fn);
    void Remove(int id);
    void Park(Proxy& p);
    // The parked body of `c`, moved out (empty when it has none); frees its slot.
    ParkedBody TakeParked(Collider& c);
    void SweepParked();
    void Clear(Proxy& p);
    void Sync();

    // --- the step (PhysicsStep.cpp) ---

    void Step(float dt);
    bool SweepBody(int id, Vec3 now, Vec3& stop);

    // --- contacts and their delivery (PhysicsContacts.cpp) ---

    template <class Fill>
    void Touching(int ia, int ib, float nearest, float breaking, Fill&& fill);
    ContactEvent& NewEvent(ContactEvent::Type type, std::uint64_t key, bool trigger);
    static float CapsuleGap(const GridItem& cap, const GridItem& other, Vec3 from, Vec3& point,
                            Vec3& normal);
    void CollectCharacterContacts();
    void CollectContacts();
    ContactEvent TriggerExit(std::uint64_t key, const ActivePair& pair) const;
    void SetExit(ContactEvent& e, const ActivePair& pair) const;
    void ErasePair(std::uint64_t key, const ActivePair& pair);
    void FillOwnCollision(ContactEvent& e);
    Vec3 VelocityOf(const Proxy& p) const;
    void FillCollision(ContactEvent& e, const btPersistentManifold& m, int ia, int ib);
    void DeliverAll();
    void Deliver(ContactEvent& e);
    bool DeliverTo(const ContactEvent& e, int side, const char* name, const GameObject& owner,
                   const Ref<Collider>& other);

    // --- queries and character moves (PhysicsQueries.cpp) ---

    std::optional<RaycastHit> LibraryRaycast(Vec3 origin, Vec3 dir, float distance,
                                             std::uint32_t mask, bool triggers);
    CharacterMoveResult LibraryMove(const CharacterShape& shape, Vec3 motion, float cosSlope);
    // A move's result taken by its controller, its transform and the grid.
    void ApplyMove(CharacterController& controller, int id, const ColliderGeometry& start,
                   const CharacterMoveResult& result);

    // --- queued character moves (PhysicsMoves.cpp) ---

    void SolveQueuedMoves();

    // Layer and trigger as of the last step (the grid's copy).
    static bool Accepts(const GridItem& item, std::uint32_t mask, bool triggers) {
        return (mask & CollisionGrid::LayerBit(item.layer)) != 0 &&
               (triggers || (item.tags & GridTagTrigger) == 0);
    }

    bool WantTriggers(QueryTriggerInteraction q, bool global) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && global);
    }
};

}  // namespace engine
