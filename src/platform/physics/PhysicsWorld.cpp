#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionGrid.h"
#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsAllocator.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

namespace engine {
namespace {

// How a collider takes part: fixed shapes never move by themselves; followers copy their
// object's placement each step (triggers and extra shapes on bodies and characters).
enum class ProxyKind { Static, Trigger, Character, Body, Follower };

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// Rotation taking +Y onto `dir` (a unit vector).
Quat FromUpTo(Vec3 dir) {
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

std::uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// A capsule or sphere for shape comparison: enough to tell that a collider changed size.
Vec4 ShapeSignature(const ColliderGeometry& g) {
    switch (g.shape) {
        case ColliderShape::Box:
            return {g.halfExtents, 0.0f};
        case ColliderShape::Sphere:
            return {g.radius, 0.0f, 0.0f, 1.0f};
        case ColliderShape::Capsule:
            return {g.radius, Magnitude(g.segmentB - g.segmentA), 0.0f, 2.0f};
        case ColliderShape::Mesh:
            return {static_cast<float>(g.indices.size()), 0.0f, 0.0f, 3.0f};
    }
    return {};
}

void BoxTriangles(Vec3 center, Quat rotation, Vec3 half, std::vector<Vec3>& vertices,
                  std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z);
        vertices.push_back(center + rotation * corner);
    }
    // Outward-facing (counter-clockwise seen from outside).
    static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                      {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                      {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
    }
}

}  // namespace

struct Proxy {
    bool live = false;
    Collider* collider = nullptr;
    Ref<Collider> ref;
    GameObject* owner = nullptr;
    ProxyKind kind = ProxyKind::Static;
    bool trigger = false;
    bool kinematic = false;  // Body: created as a kinematic body
    Rigidbody* body = nullptr;
    int layer = 0;
    std::uint32_t revision = 0;
    Vec4 signature{0.0f};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionShape> child;  // inside a compound, for offset body shapes
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;
    std::vector<int> gridItems;
    Vec3 before{0.0f};                    // Body: centre before the last step
    float sweepExtent = 0.0f;             // simulated Body: smallest extent, for our swept test
    std::vector<std::uint64_t> pairKeys;  // active pairs it is part of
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

// Contact points a delivered collision usually carries (one for our own contacts, a few from a
// Bullet manifold).
constexpr std::size_t kContactRoom = 4;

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
    }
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
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    CollisionGrid grid;
    std::vector<Proxy> proxies;
    std::vector<int> freeIds;
    std::vector<Ref<Collider>> pending;
    std::vector<Ref<Collider>> flushing;
    PairTable<ActivePair> pairs;
    // The step's events: the first eventCount entries. Entries past it keep their room (the
    // collision details' contact lists) for the next step.
    std::vector<ContactEvent> events;
    std::size_t eventCount = 0;
    // Exits of the pairs of removed colliders, waiting for delivery; a hook may remove
    // another collider meanwhile, whose exits go on top.
    std::vector<ContactEvent> removedExits;
    std::uint32_t steps = 0;
    std::uint64_t staticRev = 1;
    int hookId = 0;
    int moverId = -1;
    int moverLayer = 0;
    CharacterMotion mover{grid};

    const ProjectSettings& settings() { return engine.settings(); }

    bool ShouldPair(const Proxy& a, const Proxy& b) const {
        if (a.owner == b.owner || (a.trigger && b.trigger)) {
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
        std::uint32_t mask = 0;
        for (int i = 0; i < ProjectSettings::kMaxLayers; ++i) {
            if (engine.settings().LayersCollide(layer, i)) {
                mask |= 1u << static_cast<unsigned>(i);
            }
        }
        return mask;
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

    // --- proxies -------------------------------------------------------------------------

    void Flush() {
        if (pending.empty()) {
            return;
        }
        // The batch swaps rooms with the pending list, so neither allocates once grown.
        std::vector<Ref<Collider>>& batch = flushing;
        batch.swap(pending);
        for (const Ref<Collider>& ref : batch) {
            Collider* c = ref.Get();
            if (c != nullptr && c->IsRunning() && !c->IsDestroying() && c->physicsProxy < 0) {
                Create(*c);
            }
        }
        batch.clear();
    }

    btTransform PlacementOf(const ColliderGeometry& g) const {
        Quat rotation = g.rotation;
        if (g.shape == ColliderShape::Capsule) {
            const Vec3 axis = g.segmentB - g.segmentA;
            rotation = glm::dot(axis, axis) > 1e-12f ? FromUpTo(Normalized(axis)) : Identity();
        }
        if (g.shape == ColliderShape::Mesh) {
            return btTransform::getIdentity();
        }
        return btTransform(ToBt(rotation), ToBt(g.center));
    }

    std::unique_ptr<btCollisionShape> MakeShape(Proxy& p, const ColliderGeometry& g) {
        switch (g.shape) {
            case ColliderShape::Box:
                return std::make_unique<btBoxShape>(ToBt(g.halfExtents));
            case ColliderShape::Sphere:
                return std::make_unique<btSphereShape>(g.radius);
            case ColliderShape::Capsule:
                return std::make_unique<btCapsuleShape>(g.radius,
                                                        Magnitude(g.segmentB - g.segmentA));
            case ColliderShape::Mesh: {
                p.mesh = std::make_unique<btTriangleMesh>();
                for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
                    p.mesh->addTriangle(
                        ToBt(g.vertices[static_cast<std::size_t>(g.indices[i])]),
                        ToBt(g.vertices[static_cast<std::size_t>(g.indices[i + 1])]),
                        ToBt(g.vertices[static_cast<std::size_t>(g.indices[i + 2])]));
                }
                return std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
            }
        }
        return nullptr;
    }

    static float SmallestExtent(const ColliderGeometry& g) {
        switch (g.shape) {
            case ColliderShape::Box:
                return 2.0f * std::min(g.halfExtents.x, std::min(g.halfExtents.y, g.halfExtents.z));
            case ColliderShape::Sphere:
            case ColliderShape::Capsule:
                return 2.0f * g.radius;
            case ColliderShape::Mesh:
                return 0.0f;
        }
        return 0.0f;
    }

    void Create(Collider& c) {
        int id;
        if (!freeIds.empty()) {
            id = freeIds.back();
            freeIds.pop_back();
        } else {
            id = static_cast<int>(proxies.size());
            proxies.emplace_back();
        }
        Proxy& p = proxies[static_cast<std::size_t>(id)];
        Clear(p);
        // A character meets the player's trigger, a few bullets and bodies: room for them
        // now rather than as it first meets them.
        p.pairKeys.reserve(8);
        p.live = true;
        p.collider = &c;
        p.ref = &c;
        p.owner = &c.gameObject();
        p.trigger = c.isTrigger;
        p.layer = p.owner->layer();
        p.revision = c.transform().revision();
        c.physicsProxy = id;

        const bool isCharacter = dynamic_cast<CharacterController*>(&c) != nullptr;
        Rigidbody* rb = c.attachedRigidbody();
        const bool moving =
            rb != nullptr || p.owner->GetComponent<CharacterController>() != nullptr;
        if (isCharacter) {
            p.kind = ProxyKind::Character;
        } else if (p.trigger) {
            p.kind = moving ? ProxyKind::Follower : ProxyKind::Trigger;
        } else if (rb != nullptr && rb->physicsProxy < 0) {
            p.kind = ProxyKind::Body;
        } else {
            p.kind = moving ? ProxyKind::Follower : ProxyKind::Static;
        }

        const ColliderGeometry g = c.WorldGeometry();
        if (p.kind == ProxyKind::Body && g.shape == ColliderShape::Mesh) {
            Log::Error(std::string(c.TypeName()) + " on \"" + p.owner->name +
                       "\": a mesh cannot carry a moving body; it moves as a kinematic shape");
            p.kind = ProxyKind::Follower;
        }
        p.signature = ShapeSignature(g);
        p.shape = MakeShape(p, g);

        int flags = 0;
        if (p.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        if (p.kind == ProxyKind::Body) {
            p.body = rb;
            p.kinematic = rb->isKinematic;
            rb->physicsProxy = id;
            const Transform& t = p.owner->transform();
            const btTransform bodyPlacement(ToBt(t.rotation()), ToBt(t.position()));
            const btTransform local = bodyPlacement.inverse() * PlacementOf(g);
            btCollisionShape* used = p.shape.get();
            if (!local.getOrigin().fuzzyZero() || std::abs(local.getRotation().getW()) < 0.99999f) {
                auto compound = std::make_unique<btCompoundShape>(false, 1);
                compound->addChildShape(local, p.shape.get());
                p.child = std::move(p.shape);
                p.shape = std::move(compound);
                used = p.shape.get();
            }
            const float mass = p.kinematic ? 0.0f : std::max(rb->mass, 1e-4f);
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (mass > 0.0f) {
                used->calculateLocalInertia(mass, inertia);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, used, inertia);
            info.m_startWorldTransform = bodyPlacement;
            auto body = std::make_unique<btRigidBody>(info);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (p.kinematic) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                body->setActivationState(DISABLE_DEACTIVATION);
            } else {
                body->setLinearVelocity(ToBt(rb->storedVelocity));
                body->setAngularVelocity(ToBt(rb->storedAngularVelocity));
                // Swept by us after each step in which it moves further than half its
                // smallest extent (SweepBody), instead of by Bullet's continuous collision.
                p.sweepExtent = SmallestExtent(g);
            }
            body->setCollisionFlags(body->getCollisionFlags() | flags);
            p.object = std::move(body);
        } else if (p.kind == ProxyKind::Character) {
            // Characters live on our grid only: their moves, rays and contacts are ours.
            p.shape.reset();
        } else {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(p.shape.get());
            object->setWorldTransform(PlacementOf(g));
            if (p.kind == ProxyKind::Static || p.kind == ProxyKind::Trigger) {
                flags |= btCollisionObject::CF_STATIC_OBJECT;
            } else {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                object->setActivationState(DISABLE_DEACTIVATION);
            }
            object->setCollisionFlags(object->getCollisionFlags() | flags);
            p.object = std::move(object);
        }
        if (p.object) {
            p.object->setUserIndex(id);
            AttachToWorld(p);
        }
        AddGridItems(id, p, g);
        if (p.kind == ProxyKind::Static && !p.trigger) {
            ++staticRev;
        }
    }

    void AttachToWorld(Proxy& p) {
        if (!p.object) {
            return;
        }
        if (p.kind == ProxyKind::Body) {
            world.addRigidBody(static_cast<btRigidBody*>(p.object.get()), 1, -1);
        } else {
            world.addCollisionObject(p.object.get(), 1, -1);
        }
    }

    void DetachFromWorld(Proxy& p) {
        if (!p.object) {
            return;
        }
        if (p.kind == ProxyKind::Body) {
            world.removeRigidBody(static_cast<btRigidBody*>(p.object.get()));
        } else {
            world.removeCollisionObject(p.object.get());
        }
    }

    void AddGridItems(int id, Proxy& p, const ColliderGeometry& g) {
        p.gridItems.clear();
        ForEachGridItem(id, p, g,
                        [&](const GridItem& item) { p.gridItems.push_back(grid.Add(item)); });
    }

    void UpdateGridItems(int id, Proxy& p, const ColliderGeometry& g) {
        if (g.shape == ColliderShape::Mesh) {
            for (int item : p.gridItems) {
                grid.Remove(item);
            }
            AddGridItems(id, p, g);
            return;
        }
        std::size_t n = 0;
        ForEachGridItem(id, p, g, [&](const GridItem& item) {
            if (n < p.gridItems.size()) {
                grid.Update(p.gridItems[n], item);
            }
            ++n;
        });
    }

    template <class F>
    static void ForEachGridItem(int id, const Proxy& p, const ColliderGeometry& g, F&& fn) {
        GridItem item;
        item.owner = id;
        item.layer = p.layer;
        item.tags = (p.trigger ? GridTagTrigger : 0u) |
                    (p.kind == ProxyKind::Body && !p.kinematic ? GridTagDynamicBody : 0u) |
                    (p.kind == ProxyKind::Character ? GridTagCharacter : 0u);
        switch (g.shape) {
            case ColliderShape::Box:
                item.kind = GridShape::Box;
                item.a = g.center;
                item.rotation = g.rotation;
                item.half = g.halfExtents;
                break;
            case ColliderShape::Sphere:
                item.kind = GridShape::Sphere;
                item.a = g.center;
                item.radius = g.radius;
                break;
            case ColliderShape::Capsule:
                item.kind = GridShape::Capsule;
                item.a = g.segmentA;
                item.b = g.segmentB;
                item.radius = g.radius;
                break;
            case ColliderShape::Mesh:
                item.kind = GridShape::Triangle;
                for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
                    item.a = g.vertices[static_cast<std::size_t>(g.indices[i])];
                    item.b = g.vertices[static_cast<std::size_t>(g.indices[i + 1])];
                    item.c = g.vertices[static_cast<std::size_t>(g.indices[i + 2])];
                    CollisionGrid::ComputeBounds(item);
                    fn(item);
                }
                return;
        }
        CollisionGrid::ComputeBounds(item);
        fn(item);
    }

    // Removes a proxy now; every pair it was part of ends, triggers hearing their exit.
    void Remove(int id) {
        Proxy& p = proxies[static_cast<std::size_t>(id)];
        if (!p.live) {
            return;
        }
        const std::size_t firstExit = removedExits.size();
        // Its own list of pairs, not the whole table: in a horde a bullet that is sent back
        // to the pool touches a handful of the thousands of pairs.
        while (!p.pairKeys.empty()) {
            const std::uint64_t key = p.pairKeys.back();
            const ActivePair* pair = pairs.Find(key);
            if (pair == nullptr) {
                p.pairKeys.pop_back();
                continue;
            }
            if (pair->trigger) {
                removedExits.push_back(TriggerExit(key, *pair));
            }
            ErasePair(key, *pair);  // takes the key off both sides' lists
            pairs.Erase(key);
        }
        if (p.kind == ProxyKind::Body && p.body != nullptr) {
            auto* body = static_cast<btRigidBody*>(p.object.get());
            if (!p.kinematic) {
                p.body->storedVelocity = FromBt(body->getLinearVelocity());
                p.body->storedAngularVelocity = FromBt(body->getAngularVelocity());
            }
            p.body->physicsProxy = -1;
        }
        if (p.kind == ProxyKind::Static && !p.trigger) {
            ++staticRev;
        }
        DetachFromWorld(p);
        for (int item : p.gridItems) {
            grid.Remove(item);
        }
        p.collider->physicsProxy = -1;
        Clear(p);
        freeIds.push_back(id);
        // Delivered from a copy: a hook that removes another collider adds to the list.
        for (std::size_t i = firstExit; i < removedExits.size(); ++i) {
            ContactEvent e = removedExits[i];
            Deliver(e);
        }
        removedExits.resize(firstExit);
    }

    // Empties a proxy slot for reuse, keeping the room of its lists.
    static void Clear(Proxy& p) {
        std::vector<int> items = std::move(p.gridItems);
        std::vector<std::uint64_t> keys = std::move(p.pairKeys);
        p = Proxy{};
        items.clear();
        keys.clear();
        p.gridItems = std::move(items);
        p.pairKeys = std::move(keys);
    }

    // --- stepping ------------------------------------------------------------------------

    void Sync() {
        Flush();
        std::vector<Ref<Collider>> rebuild;
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            Proxy& p = proxies[i];
            if (!p.live) {
                continue;
            }
            Collider& c = *p.collider;
            const bool kinematicNow = p.body != nullptr && p.body->isKinematic;
            if (c.isTrigger != p.trigger ||
                (p.kind == ProxyKind::Body && kinematicNow != p.kinematic)) {
                rebuild.emplace_back(&c);
                continue;
            }
            const int layer = p.owner->layer();
            if (layer != p.layer) {
                // Re-entering the broadphase re-filters its pairs; pairs that no longer
                // collide end after this step.
                p.layer = layer;
                DetachFromWorld(p);
                AttachToWorld(p);
                ColliderGeometry g = c.WorldGeometry();
                UpdateGridItems(static_cast<int>(i), p, g);
            }
            const std::uint32_t rev = c.transform().revision();
            if (rev == p.revision) {
                continue;
            }
            p.revision = rev;
            const ColliderGeometry g = c.WorldGeometry();
            if (p.kind == ProxyKind::Body) {
                const Transform& t = p.owner->transform();
                const btTransform placement(ToBt(t.rotation()), ToBt(t.position()));
                auto* body = static_cast<btRigidBody*>(p.object.get());
                body->setWorldTransform(placement);
                body->setInterpolationWorldTransform(placement);
                body->activate(true);
                world.updateSingleAabb(body);
                UpdateGridItems(static_cast<int>(i), p, g);
                continue;
            }
            if (p.kind == ProxyKind::Character) {
                UpdateGridItems(static_cast<int>(i), p, g);
                continue;
            }
            if (ShapeSignature(g) != p.signature || g.shape == ColliderShape::Mesh) {
                DetachFromWorld(p);
                p.mesh.reset();
                p.shape = MakeShape(p, g);
                p.signature = ShapeSignature(g);
                p.object->setCollisionShape(p.shape.get());
                p.object->setWorldTransform(PlacementOf(g));
                AttachToWorld(p);
            } else {
                p.object->setWorldTransform(PlacementOf(g));
                world.updateSingleAabb(p.object.get());
            }
            UpdateGridItems(static_cast<int>(i), p, g);
            if (p.kind == ProxyKind::Static && !p.trigger) {
                ++staticRev;
            }
        }
        for (const Ref<Collider>& ref : rebuild) {
            if (Collider* c = ref.Get(); c != nullptr && c->physicsProxy >= 0) {
                Remove(c->physicsProxy);
                pending.emplace_back(c);
            }
        }
        Flush();
    }

    void Step(float dt) {
        Sync();
        const btVector3 g = world.getGravity();
        for (Proxy& p : proxies) {
            if (!p.live || p.kind != ProxyKind::Body || p.kinematic) {
                continue;
            }
            auto* body = static_cast<btRigidBody*>(p.object.get());
            Rigidbody& rb = *p.body;
            body->setGravity(rb.useGravity ? g : btVector3(0.0f, 0.0f, 0.0f));
            // Our drag: v *= 1 - drag * dt per step, expressed as Bullet's damping.
            const auto damping = [dt](float drag) {
                const float keep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
                return 1.0f - std::pow(keep, 1.0f / dt);
            };
            body->setDamping(damping(rb.drag), damping(rb.angularDrag));
            body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
            const Vec3 dv =
                rb.pendingForce * (dt / std::max(rb.mass, 1e-4f)) + rb.pendingAcceleration * dt;
            if (dv != Vec3(0.0f)) {
                body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv));
                body->activate(true);
            }
            rb.pendingForce = Vec3(0.0f);
            rb.pendingAcceleration = Vec3(0.0f);
        }
        for (Proxy& p : proxies) {
            if (p.live && p.kind == ProxyKind::Body && !p.gridItems.empty()) {
                p.before = grid.item(p.gridItems.front()).a;
            }
        }
        world.stepSimulation(dt, 0, dt);
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            Proxy& p = proxies[i];
            if (!p.live || p.kind != ProxyKind::Body || p.kinematic || !p.object->isActive()) {
                continue;
            }
            btTransform t = p.object->getWorldTransform();
            Transform& xf = p.owner->transform();
            if (p.body->freezeRotation) {
                xf.SetPosition(FromBt(t.getOrigin()));
            } else {
                xf.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
            }
            ColliderGeometry geometry = p.collider->WorldGeometry();
            Vec3 stop;
            if (p.sweepExtent > 0.0f && SweepBody(static_cast<int>(i), geometry.center, stop)) {
                // It would have passed into something during the step: it stops there
                // instead, touching it, and the next step's contact takes over.
                const Vec3 back = stop - geometry.center;
                t.setOrigin(t.getOrigin() + ToBt(back));
                p.object->setWorldTransform(t);
                p.object->setInterpolationWorldTransform(t);
                xf.SetPosition(xf.position() + back);
                geometry = p.collider->WorldGeometry();
            }
            p.revision = xf.revision();
            UpdateGridItems(static_cast<int>(i), p, geometry);
        }
        ++steps;
        CollectContacts();
        DeliverAll();
    }

    // One touching pair seen this step; `fill` writes the collision details of a new one.
    template <class Fill>
    void Touching(int ia, int ib, float nearest, float breaking, Fill&& fill) {
        const Proxy& a = proxies[static_cast<std::size_t>(ia)];
        const Proxy& b = proxies[static_cast<std::size_t>(ib)];
        const std::uint64_t key = PairKey(ia, ib);
        ActivePair* existing = pairs.Find(key);
        // A new pair needs real touch; a known one lasts while within the breaking distance.
        const float threshold =
            existing != nullptr ? breaking : (a.trigger || b.trigger ? 0.0f : 0.005f);
        if (nearest > threshold) {
            return;
        }
        if (existing != nullptr) {
            if (existing->seenStep != steps) {
                existing->seenStep = steps;
                if (existing->trigger) {
                    ContactEvent& e = NewEvent(ContactEvent::Stay, key, true);
                    e.a = proxies[static_cast<std::size_t>(existing->a)].ref;
                    e.b = proxies[static_cast<std::size_t>(existing->b)].ref;
                }
            }
            return;
        }
        ActivePair pair;
        pair.a = ia;
        pair.b = ib;
        pair.trigger = a.trigger || b.trigger;
        pair.seenStep = steps;
        pairs.Insert(key, pair);
        proxies[static_cast<std::size_t>(ia)].pairKeys.push_back(key);
        proxies[static_cast<std::size_t>(ib)].pairKeys.push_back(key);
        ContactEvent& e = NewEvent(ContactEvent::Enter, key, pair.trigger);
        e.a = a.ref;
        e.b = b.ref;
        if (!pair.trigger) {
            fill(e);
        }
    }

    // The next event of the step, in an entry whose room is reused.
    ContactEvent& NewEvent(ContactEvent::Type type, std::uint64_t key, bool trigger) {
        if (eventCount == events.size()) {
            // A new high-water mark of the step's events; its contact lists get their room
            // now, so a slot first used by triggers allocates nothing when a body hits later.
            ContactEvent& added = events.emplace_back();
            added.forA.contacts.reserve(kContactRoom);
            added.forB.contacts.reserve(kContactRoom);
        }
        ContactEvent& e = events[eventCount++];
        std::vector<ContactPoint> forA = std::move(e.forA.contacts);
        std::vector<ContactPoint> forB = std::move(e.forB.contacts);
        e = ContactEvent{};
        forA.clear();
        forB.clear();
        e.forA.contacts = std::move(forA);
        e.forB.contacts = std::move(forB);
        e.type = type;
        e.key = key;
        e.trigger = trigger;
        return e;
    }

    // A fast small body's path over the last step, from `before` to `now` (its centre),
    // against the fixed and kinematic shapes it collides with, each grown by the body's
    // half extent (boxes by a box, so corners count a little early). On a hit, `stop` is
    // where the body first touches, just inside the grown shape so the contact is found.
    bool SweepBody(int id, Vec3 now, Vec3& stop) {
        const Proxy& p = proxies[static_cast<std::size_t>(id)];
        const Vec3 from = p.before;
        const Vec3 motion = now - from;
        const float length = Magnitude(motion);
        if (length <= p.sweepExtent * 0.5f) {
            return false;
        }
        const Vec3 dir = motion / length;
        const float grow = p.sweepExtent * 0.5f;
        float nearest = length;
        bool found = false;
        constexpr std::uint32_t kSkip = GridTagTrigger | GridTagDynamicBody | GridTagCharacter;
        const Vec3 lo = glm::min(from, now) - Vec3(grow);
        const Vec3 hi = glm::max(from, now) + Vec3(grow);
        grid.Query(lo, hi, CollidingLayers(p.layer), [&](int, const GridItem& item) {
            if ((item.tags & kSkip) != 0 ||
                proxies[static_cast<std::size_t>(item.owner)].owner == p.owner) {
                return;
            }
            float d = 0.0f;
            Vec3 n;
            bool hit = false;
            switch (item.kind) {
                case GridShape::Sphere:
                    hit = shape::RaySphere(from, dir, nearest, item.a, item.radius + grow, d, n);
                    break;
                case GridShape::Capsule:
                    hit = shape::RayCapsule(from, dir, nearest, item.a, item.b, item.radius + grow,
                                            d, n);
                    break;
                case GridShape::Box:
                    hit = shape::RayBox(from, dir, nearest, item.a, item.rotation,
                                        item.half + Vec3(grow), d, n);
                    break;
                case GridShape::Triangle: {
                    const Vec3 face = Normalized(glm::cross(item.b - item.a, item.c - item.a));
                    const Vec3 off = face * (glm::dot(from - item.a, face) >= 0.0f ? grow : -grow);
                    hit = shape::RayTriangle(from, dir, nearest, item.a + off, item.b + off,
                                             item.c + off, d, n);
                    break;
                }
            }
            if (hit && d < nearest) {
                nearest = d;
                found = true;
            }
        });
        if (!found) {
            return false;
        }
        stop = from + dir * std::min(nearest + 1e-3f, length);
        return true;
    }

    // Distance between a character's capsule and another grid shape; `from` is where a
    // moving sphere started this step (its sweep counts). Normal points toward the capsule.
    static float CapsuleGap(const GridItem& cap, const GridItem& other, Vec3 from, Vec3& point,
                            Vec3& normal) {
        Vec3 onCap;
        Vec3 onOther;
        float d2 = 0.0f;
        float reach = cap.radius;
        switch (other.kind) {
            case GridShape::Sphere:
                d2 = shape::ClosestSegmentSegment(cap.a, cap.b, from, other.a, onCap, onOther);
                reach += other.radius;
                break;
            case GridShape::Capsule:
                d2 = shape::ClosestSegmentSegment(cap.a, cap.b, other.a, other.b, onCap, onOther);
                reach += other.radius;
                break;
            case GridShape::Box:
                d2 = shape::ClosestSegmentBox(cap.a, cap.b, other.a, other.rotation, other.half,
                                              onCap, onOther);
                break;
            case GridShape::Triangle:
                d2 = shape::ClosestSegmentTriangle(cap.a, cap.b, other.a, other.b, other.c, onCap,
                                                   onOther);
                break;
        }
        const float dist = std::sqrt(d2);
        normal = dist > 1e-6f ? (onCap - onOther) / dist : Up();
        point = onCap - normal * cap.radius;
        return dist - reach;
    }

    // Characters against triggers and bodies, on the grid.
    void CollectCharacterContacts() {
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            const Proxy& p = proxies[i];
            if (!p.live || p.gridItems.empty() || !(p.trigger || p.kind == ProxyKind::Body)) {
                continue;
            }
            const std::uint32_t layers = CollidingLayers(p.layer);
            for (int itemId : p.gridItems) {
                const GridItem item = grid.item(itemId);
                const Vec3 from = p.kind == ProxyKind::Body ? p.before : item.a;
                const Vec3 lo = glm::min(item.boundsMin, from - Vec3(item.radius));
                const Vec3 hi = glm::max(item.boundsMax, from + Vec3(item.radius));
                grid.Query(lo, hi, layers, [&](int, const GridItem& cap) {
                    if ((cap.tags & GridTagCharacter) == 0) {
                        return;
                    }
                    const Proxy& c = proxies[static_cast<std::size_t>(cap.owner)];
                    if (!ShouldPair(p, c)) {
                        return;
                    }
                    Vec3 point;
                    Vec3 normal;
                    const float gap = CapsuleGap(cap, item, from, point, normal);
                    Touching(static_cast<int>(i), cap.owner, gap, 0.02f, [&](ContactEvent& e) {
                        e.ownPending = true;
                        e.ownBody = static_cast<int>(i);
                        e.ownCharacter = cap.owner;
                        e.ownPoint = point;
                        e.ownNormal = normal;
                        e.ownGap = gap;
                        e.ownRelative = VelocityOf(c) - VelocityOf(p);
                    });
                });
            }
        }
    }

    void CollectContacts() {
        const int manifolds = dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const int count = manifold->getNumContacts();
            if (count == 0) {
                continue;
            }
            const int ia = manifold->getBody0()->getUserIndex();
            const int ib = manifold->getBody1()->getUserIndex();
            if (ia < 0 || ib < 0) {
                continue;
            }
            const Proxy& a = proxies[static_cast<std::size_t>(ia)];
            const Proxy& b = proxies[static_cast<std::size_t>(ib)];
            if (!a.live || !b.live || !ShouldPair(a, b)) {
                continue;
            }
            float nearest = 1e30f;
            for (int k = 0; k < count; ++k) {
                nearest = std::min(nearest, manifold->getContactPoint(k).getDistance());
            }
            Touching(ia, ib, nearest, manifold->getContactBreakingThreshold(),
                     [&](ContactEvent& e) { FillCollision(e, *manifold, ia, ib); });
        }
        CollectCharacterContacts();
        // From the back, so that the entry moved into a gap has been seen already.
        for (std::size_t i = pairs.size(); i-- > 0;) {
            const ActivePair& pair = pairs.At(i);
            if (pair.seenStep == steps) {
                continue;
            }
            const std::uint64_t key = pairs.KeyAt(i);
            if (pair.trigger) {
                ContactEvent& e = NewEvent(ContactEvent::Exit, key, true);
                SetExit(e, pair);
            }
            ErasePair(key, pair);
            pairs.EraseAt(i);
        }
    }

    // The exit a trigger pair delivers when it ends, to each side that heard its enter.
    ContactEvent TriggerExit(std::uint64_t key, const ActivePair& pair) const {
        ContactEvent e;
        e.type = ContactEvent::Exit;
        e.key = key;
        e.trigger = true;
        SetExit(e, pair);
        return e;
    }

    void SetExit(ContactEvent& e, const ActivePair& pair) const {
        e.a = proxies[static_cast<std::size_t>(pair.a)].ref;
        e.b = proxies[static_cast<std::size_t>(pair.b)].ref;
        e.to[0] = pair.heard[0];
        e.to[1] = pair.heard[1];
    }

    void ErasePair(std::uint64_t key, const ActivePair& pair) {
        for (int side : {pair.a, pair.b}) {
            std::vector<std::uint64_t>& keys = proxies[static_cast<std::size_t>(side)].pairKeys;
            auto pos = std::find(keys.begin(), keys.end(), key);
            if (pos != keys.end()) {
                *pos = keys.back();
                keys.pop_back();
            }
        }
    }

    // Collision details of a body meeting character `ic` (normal toward the character).
    // Collision details of a body meeting a character (normal toward the character).
    void FillOwnCollision(ContactEvent& e) {
        const Proxy& a = proxies[static_cast<std::size_t>(e.ownBody)];
        const Proxy& b = proxies[static_cast<std::size_t>(e.ownCharacter)];
        e.forA.collider = b.collider;
        e.forA.gameObject = b.owner;
        e.forA.rigidbody = b.collider->attachedRigidbody();
        e.forA.relativeVelocity = e.ownRelative;
        e.forA.contacts.push_back({e.ownPoint, -e.ownNormal, e.ownGap});
        e.forB.collider = a.collider;
        e.forB.gameObject = a.owner;
        e.forB.rigidbody = a.collider->attachedRigidbody();
        e.forB.relativeVelocity = -e.ownRelative;
        e.forB.contacts.push_back({e.ownPoint, e.ownNormal, e.ownGap});
        e.ownPending = false;
    }

    Vec3 VelocityOf(const Proxy& p) const {
        if (p.kind == ProxyKind::Body) {
            return FromBt(static_cast<const btRigidBody*>(p.object.get())->getLinearVelocity());
        }
        if (p.kind == ProxyKind::Character) {
            return static_cast<const CharacterController*>(p.collider)->velocity();
        }
        return Vec3(0.0f);
    }

    void FillCollision(ContactEvent& e, const btPersistentManifold& m, int ia, int ib) {
        const Proxy& a = proxies[static_cast<std::size_t>(ia)];
        const Proxy& b = proxies[static_cast<std::size_t>(ib)];
        e.forA.collider = b.collider;
        e.forA.gameObject = b.owner;
        e.forA.rigidbody = b.collider->attachedRigidbody();
        e.forA.relativeVelocity = VelocityOf(b) - VelocityOf(a);
        e.forB.collider = a.collider;
        e.forB.gameObject = a.owner;
        e.forB.rigidbody = a.collider->attachedRigidbody();
        e.forB.relativeVelocity = -e.forA.relativeVelocity;
        for (int k = 0; k < m.getNumContacts(); ++k) {
            const btManifoldPoint& pt = m.getContactPoint(k);
            // Bullet's normal points from body 1 toward body 0.
            e.forA.contacts.push_back(
                {FromBt(pt.getPositionWorldOnB()), FromBt(pt.m_normalWorldOnB), pt.getDistance()});
            e.forB.contacts.push_back(
                {FromBt(pt.getPositionWorldOnA()), -FromBt(pt.m_normalWorldOnB), pt.getDistance()});
        }
    }

    // Hooks add no events (exits of removed colliders are delivered at once), so the list
    // stays in place while it is delivered; it keeps its room for the next step (a horde
    // makes thousands).
    void DeliverAll() {
        const std::size_t count = eventCount;
        for (std::size_t i = 0; i < count; ++i) {
            Deliver(events[i]);
        }
        eventCount = 0;
    }

    // Calls the hook on every running component of both objects. A pair that a callback
    // ends (by disabling either side) stops hearing enter and stay at once.
    void Deliver(ContactEvent& e) {
        const char* name = e.type == ContactEvent::Exit   ? "OnTriggerExit"
                           : e.type == ContactEvent::Stay ? "OnTriggerStay"
                           : e.trigger                    ? "OnTriggerEnter"
                                                          : "OnCollisionEnter";
        for (int side = 0; side < 2; ++side) {
            const Ref<Collider>& self = side == 0 ? e.a : e.b;
            const Ref<Collider>& other = side == 0 ? e.b : e.a;
            Collider* receiver = self.Get();
            if (receiver == nullptr || other.Get() == nullptr) {
                return;
            }
            if (e.type == ContactEvent::Exit && !e.to[side]) {
                continue;
            }
            if (e.type == ContactEvent::Enter) {
                ActivePair* pair = pairs.Find(e.key);
                if (pair == nullptr) {
                    return;
                }
                pair->heard[side] = true;
                if (e.ownPending) {
                    FillOwnCollision(e);
                }
            }
            if (DeliverTo(e, side, name, receiver->gameObject(), other)) {
                return;
            }
        }
    }

    // One side's hooks of an event, to the components the object has when it starts; true
    // when the pair ended (or the other collider went) on the way. Components leave their
    // objects only when the frame's destruction runs, never during a step, so the list is
    // read in place (a hook may add to it: those wait for the next event).
    bool DeliverTo(const ContactEvent& e, int side, const char* name, const GameObject& owner,
                   const Ref<Collider>& other) {
        struct Call {
            const ContactEvent& e;
            int side;
            Component* c;
            Collider* o;
            void operator()() const {
                switch (e.type) {
                    case ContactEvent::Enter:
                        if (e.trigger) {
                            c->OnTriggerEnter(*o);
                        } else {
                            c->OnCollisionEnter(side == 0 ? e.forA : e.forB);
                        }
                        break;
                    case ContactEvent::Stay:
                        c->OnTriggerStay(*o);
                        break;
                    case ContactEvent::Exit:
                        c->OnTriggerExit(*o);
                        break;
                }
            }
        };
        const std::size_t count = owner.components().size();
        // Only a hook can end the pair: it is looked up again after each one that ran.
        bool check = true;
        for (std::size_t i = 0; i < count && i < owner.components().size(); ++i) {
            Component* c = owner.components()[i].get();
            Collider* o = other.Get();
            if (o == nullptr) {
                return true;
            }
            if (check && e.type != ContactEvent::Exit && pairs.Find(e.key) == nullptr) {
                return true;
            }
            check = false;
            if (c == nullptr || !c->IsRunning()) {
                continue;
            }
            const Call call{e, side, c, o};
            // Called directly (thousands of stays a step); a hook's exception is handed to
            // the engine's SafeCall, which logs and reports it as for any hook.
            try {
                call();
            } catch (...) {
                const std::exception_ptr thrown = std::current_exception();
                engine.SafeCall(*c, name, [&thrown] { std::rethrow_exception(thrown); });
            }
            check = true;
        }
        return false;
    }

    // --- queries -------------------------------------------------------------------------

    // Bullet's own ray test with our mask and trigger rules.
    struct LibraryRay : btCollisionWorld::ClosestRayResultCallback {
        LibraryRay(const Impl& i, const btVector3& from, const btVector3& to, std::uint32_t m,
                   bool t)
            : ClosestRayResultCallback(from, to), impl(i), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const int id =
                static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
            if (id < 0) {
                return false;
            }
            const Proxy& p = impl.proxies[static_cast<std::size_t>(id)];
            return (mask & (1u << static_cast<unsigned>(p.owner->layer()))) != 0 &&
                   (triggers || !p.trigger);
        }
        const Impl& impl;
        std::uint32_t mask;
        bool triggers;
    };

    // Bullet's convex sweep for the character comparison path.
    struct LibrarySweep : btCollisionWorld::ClosestConvexResultCallback {
        LibrarySweep(const Impl& i, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), impl(i) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const int id =
                static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
            if (id < 0) {
                return false;
            }
            const Proxy& p = impl.proxies[static_cast<std::size_t>(id)];
            GridItem probe;
            probe.owner = id;
            return !p.gridItems.empty() && impl.BlocksMover(probe);
        }
        const Impl& impl;
    };

    std::optional<RaycastHit> LibraryRaycast(Vec3 origin, Vec3 dir, float distance,
                                             std::uint32_t mask, bool triggers) {
        const btVector3 from = ToBt(origin);
        const btVector3 to = ToBt(origin + dir * distance);
        LibraryRay ray(*this, from, to, mask, triggers);
        world.rayTest(from, to, ray);
        if (!ray.hasHit() || ray.m_collisionObject->getUserIndex() < 0) {
            return std::nullopt;
        }
        const Proxy& p = proxies[static_cast<std::size_t>(ray.m_collisionObject->getUserIndex())];
        RaycastHit out;
        out.distance = ray.m_closestHitFraction * distance;
        out.point = FromBt(ray.m_hitPointWorld);
        out.normal = FromBt(ray.m_hitNormalWorld);
        out.collider = p.collider;
        out.gameObject = p.owner;
        out.rigidbody = p.collider->attachedRigidbody();
        return out;
    }

    // Sweep and slide: up to four sweeps, each stopping a skin short of what it hits.
    CharacterMoveResult LibraryMove(const CharacterShape& shape, Vec3 motion, float cosSlope) {
        btCapsuleShape capsule(shape.radius, 2.0f * shape.halfSegment);
        CharacterMoveResult result;
        Vec3 pos = shape.center;
        Vec3 remaining = motion;
        constexpr float kSkin = 0.01f;
        for (int i = 0; i < 4 && SqrMagnitude(remaining) > 1e-10f; ++i) {
            const btTransform from(btQuaternion::getIdentity(), ToBt(pos));
            const btTransform to(btQuaternion::getIdentity(), ToBt(pos + remaining));
            LibrarySweep sweep(*this, from.getOrigin(), to.getOrigin());
            world.convexSweepTest(&capsule, from, to, sweep);
            if (!sweep.hasHit()) {
                pos += remaining;
                break;
            }
            const Vec3 n = FromBt(sweep.m_hitNormalWorld);
            const float length = Magnitude(remaining);
            const float travel = std::max(sweep.m_closestHitFraction * length - kSkin, 0.0f);
            pos += remaining / length * travel;
            result.flags |= n.y >= cosSlope ? CollisionFlagsBelow
                            : n.y <= -0.3f  ? CollisionFlagsAbove
                                            : CollisionFlagsSides;
            remaining *= 1.0f - sweep.m_closestHitFraction;
            remaining -= n * glm::dot(remaining, n);
        }
        result.center = pos;
        return result;
    }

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

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const int a = o0->getUserIndex();
    const int b = o1->getUserIndex();
    if (a < 0 || b < 0) {
        return true;
    }
    return impl->ShouldPair(impl->proxies[static_cast<std::size_t>(a)],
                            impl->proxies[static_cast<std::size_t>(b)]);
}

// --- PhysicsWorld ---------------------------------------------------------------------------

// The library's pool goes in before the first world allocates anything.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl((InstallPhysicsAllocator(), std::make_unique<Impl>(engine))) {
    impl->hookId =
        engine.AddHook(FramePhase::FixedStep, [this] { Step(impl->engine.time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    impl->engine.RemoveHook(impl->hookId);
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(impl->world.getGravity());
}
void PhysicsWorld::SetGravity(Vec3 g) {
    impl->world.setGravity(ToBt(g));
}

void PhysicsWorld::Step(float dt) {
    if (dt > 0.0f) {
        impl->Step(dt);
    }
}

int PhysicsWorld::stepCount() const {
    return static_cast<int>(impl->steps);
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl->proxies.size() - impl->freeIds.size());
}

int PhysicsWorld::libraryObjectCount() const {
    return impl->world.getNumCollisionObjects();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.physicsProxy < 0) {
        impl->pending.emplace_back(&collider);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.physicsProxy >= 0) {
        impl->Remove(collider.physicsProxy);
    }
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (!body.IsRunning()) {
        body.pendingForce = Vec3(0.0f);
        body.pendingAcceleration = Vec3(0.0f);
    }
    // The object's colliders are rebuilt: a body makes them move, its absence fixes them.
    body.gameObject().ForEachComponent<Collider>([this](Collider& c) {
        if (c.physicsProxy >= 0) {
            impl->Remove(c.physicsProxy);
        }
        if (c.IsRunning()) {
            impl->pending.emplace_back(&c);
        }
    });
}

std::uint32_t PhysicsWorld::MoveCharacter(CharacterController& controller, Vec3 motion) {
    impl->Flush();
    const int id = controller.physicsProxy;
    if (id < 0) {
        return CollisionFlagsNone;
    }
    Proxy& p = impl->proxies[static_cast<std::size_t>(id)];
    const ColliderGeometry g = controller.WorldGeometry();
    CharacterShape shape;
    shape.center = g.center;
    shape.radius = g.radius;
    shape.halfSegment = 0.5f * Magnitude(g.segmentB - g.segmentA);
    impl->moverId = id;
    impl->moverLayer = p.owner->layer();
    CharacterMoveResult result;
    if (queryPath == QueryPath::Library) {
        result = impl->LibraryMove(
            shape, motion, std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) * kDeg2Rad));
    } else {
        result = impl->mover.Move(shape, motion, {controller.slopeLimit, controller.stepOffset}, id,
                                  impl->CollidingLayers(impl->moverLayer));
    }
    impl->moverId = -1;
    const Vec3 delta = result.center - g.center;
    Transform& t = controller.transform();
    if (delta != Vec3(0.0f)) {
        t.SetPosition(t.position() + delta);
    }
    const float dt = impl->engine.time().deltaTime;
    controller.lastVelocity = dt > 0.0f ? delta / dt : Vec3(0.0f);
    controller.grounded = (result.flags & CollisionFlagsBelow) != 0;
    controller.lastFlags = result.flags;
    // The capsule only moved (it stays upright): no need to read the transform back.
    ColliderGeometry moved = g;
    moved.center += delta;
    moved.segmentA += delta;
    moved.segmentB += delta;
    impl->UpdateGridItems(id, p, moved);
    // The grid has the new placement: the next step need not look at it again (a layer
    // change is still seen there, whatever the revision).
    p.revision = t.revision();
    return result.flags;
}

namespace {

// The Bullet body of a proxy that carries a Rigidbody.
btRigidBody& BulletBody(PhysicsWorld::Impl& impl, int proxy) {
    return *static_cast<btRigidBody*>(impl.proxies[static_cast<std::size_t>(proxy)].object.get());
}

}  // namespace

Vec3 PhysicsWorld::BodyVelocity(const Rigidbody& body) const {
    return FromBt(BulletBody(*impl, body.physicsProxy).getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vec3 v) {
    btRigidBody& rb = BulletBody(*impl, body.physicsProxy);
    rb.setLinearVelocity(ToBt(v));
    rb.activate(true);
}

Vec3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& body) const {
    return FromBt(BulletBody(*impl, body.physicsProxy).getAngularVelocity());
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& body, Vec3 v) {
    btRigidBody& rb = BulletBody(*impl, body.physicsProxy);
    rb.setAngularVelocity(ToBt(v));
    rb.activate(true);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    impl->Flush();
    const Vec3 dir = Normalized(direction);
    if (dir == Vec3(0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const bool hitTriggers = impl->WantTriggers(triggers, queriesHitTriggers);
    const float reach = std::min(maxDistance, 1e7f);
    if (queryPath == QueryPath::Library) {
        return impl->LibraryRaycast(origin, dir, reach, layerMask, hitTriggers);
    }
    GridRayHit hit;
    const bool found = impl->grid.Raycast(
        origin, dir, reach, layerMask,
        [&](const GridItem& item) { return hitTriggers || (item.tags & GridTagTrigger) == 0; },
        hit);
    if (!found) {
        return std::nullopt;
    }
    const GridItem& item = impl->grid.item(hit.item);
    const Proxy& p = impl->proxies[static_cast<std::size_t>(item.owner)];
    RaycastHit out;
    out.distance = hit.distance;
    out.point = origin + dir * hit.distance;
    out.normal = hit.normal;
    out.collider = p.collider;
    out.gameObject = p.owner;
    out.rigidbody = p.collider->attachedRigidbody();
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    impl->Flush();
    std::vector<Collider*> out;
    const bool hitTriggers = impl->WantTriggers(triggers, queriesHitTriggers);
    const Vec3 extent(radius);
    impl->grid.Query(center - extent, center + extent, layerMask, [&](int, const GridItem& item) {
        if (!impl->Accepts(item, layerMask, hitTriggers)) {
            return;
        }
        Vec3 a;
        Vec3 b;
        float d2 = 0.0f;
        float reach = radius;
        switch (item.kind) {
            case GridShape::Box:
                d2 = shape::ClosestSegmentBox(center, center, item.a, item.rotation, item.half, a,
                                              b);
                break;
            case GridShape::Sphere:
                d2 = SqrMagnitude(center - item.a);
                reach += item.radius;
                break;
            case GridShape::Capsule:
                d2 = shape::ClosestPointSegment(center, item.a, item.b, a);
                reach += item.radius;
                break;
            case GridShape::Triangle:
                a = shape::ClosestPointTriangle(center, item.a, item.b, item.c);
                d2 = SqrMagnitude(center - a);
                break;
        }
        if (d2 <= reach * reach) {
            Collider* c = impl->proxies[static_cast<std::size_t>(item.owner)].collider;
            if (std::find(out.begin(), out.end(), c) == out.end()) {
                out.push_back(c);
            }
        }
    });
    return out;
}

void PhysicsWorld::CollectStaticGeometry(std::uint32_t layerMask, std::vector<Vec3>& vertices,
                                         std::vector<int>& indices) {
    impl->Sync();
    for (const Proxy& p : impl->proxies) {
        if (!p.live || p.kind != ProxyKind::Static || p.trigger ||
            (layerMask & (1u << static_cast<unsigned>(p.owner->layer()))) == 0) {
            continue;
        }
        const ColliderGeometry g = p.collider->WorldGeometry();
        switch (g.shape) {
            case ColliderShape::Box:
                BoxTriangles(g.center, g.rotation, g.halfExtents, vertices, indices);
                break;
            case ColliderShape::Sphere:
                BoxTriangles(g.center, Identity(), Vec3(g.radius), vertices, indices);
                break;
            case ColliderShape::Capsule: {
                const Vec3 axis = g.segmentB - g.segmentA;
                const float half = 0.5f * Magnitude(axis);
                const Quat r = half > 1e-6f ? FromUpTo(axis / (2.0f * half)) : Identity();
                BoxTriangles(g.center, r, Vec3(g.radius, half + g.radius, g.radius), vertices,
                             indices);
                break;
            }
            case ColliderShape::Mesh: {
                const int base = static_cast<int>(vertices.size());
                vertices.insert(vertices.end(), g.vertices.begin(), g.vertices.end());
                for (int i : g.indices) {
                    indices.push_back(base + i);
                }
                break;
            }
        }
    }
}

std::uint64_t PhysicsWorld::staticRevision() const {
    return impl->staticRev;
}

void PhysicsWorld::DebugDraw(PhysicsDebugDraw& draw) {
    impl->Flush();
    for (const Proxy& p : impl->proxies) {
        if (!p.live) {
            continue;
        }
        const Color color = p.trigger                        ? Color{1.0f, 0.9f, 0.2f, 1.0f}
                            : p.kind == ProxyKind::Character ? Color{0.2f, 0.9f, 1.0f, 1.0f}
                            : p.kind == ProxyKind::Body      ? Color{1.0f, 0.5f, 0.1f, 1.0f}
                                                             : Color{0.3f, 1.0f, 0.3f, 1.0f};
        for (int id : p.gridItems) {
            const GridItem& item = impl->grid.item(id);
            switch (item.kind) {
                case GridShape::Triangle:
                    draw.DrawTriangle(item.a, item.b, item.c, color);
                    break;
                case GridShape::Box: {
                    // Corners in BoxTriangles' order: bit 0 is +x, bit 1 +y, bit 2 +z.
                    Vec3 v[8];
                    for (int i = 0; i < 8; ++i) {
                        const Vec3 h = item.half;
                        v[i] = item.a + item.rotation * Vec3((i & 1) ? h.x : -h.x,
                                                             (i & 2) ? h.y : -h.y,
                                                             (i & 4) ? h.z : -h.z);
                    }
                    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7},
                                                      {0, 2}, {1, 3}, {4, 6}, {5, 7},
                                                      {0, 4}, {1, 5}, {2, 6}, {3, 7}};
                    for (const auto& e : kEdges) {
                        draw.DrawLine(v[e[0]], v[e[1]], color);
                    }
                    break;
                }
                case GridShape::Sphere:
                case GridShape::Capsule: {
                    const Vec3 a = item.a;
                    const Vec3 b = item.kind == GridShape::Sphere ? item.a : item.b;
                    constexpr int kSegments = 16;
                    for (int s = 0; s < kSegments; ++s) {
                        const float t0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
                        const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
                        for (Vec3 c : {a, b}) {
                            const Vec3 p0(std::cos(t0), 0.0f, std::sin(t0));
                            const Vec3 p1(std::cos(t1), 0.0f, std::sin(t1));
                            draw.DrawLine(c + p0 * item.radius, c + p1 * item.radius, color);
                            draw.DrawLine(c + Vec3(p0.x, p0.z, 0.0f) * item.radius,
                                          c + Vec3(p1.x, p1.z, 0.0f) * item.radius, color);
                        }
                    }
                    for (Vec3 side : {Right(), -Right(), Forward(), -Forward()}) {
                        draw.DrawLine(a + side * item.radius, b + side * item.radius, color);
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace engine
