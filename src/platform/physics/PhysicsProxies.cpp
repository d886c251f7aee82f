// Proxies and their sync with Bullet: a running collider becomes a proxy (a Bullet object and
// its shapes on our grid), and each step first brings them in line with their objects.
//
// Sections, in order: shape helpers (ShapeSignature, BulletBody); pending work and placement
// (Flush, PlacementOf, SmallestExtent); making a proxy (Create); entering and leaving Bullet's
// world (AttachToWorld, DetachFromWorld); the proxy's grid items (AddGridItems,
// UpdateGridItems); removal and the parked bodies (Remove, Park, TakeParked, SweepParked,
// Clear); the step's sync with the objects (Sync); the engine-only calls on bodies
// (PhysicsWorldInternal).

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Room.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PhysicsWorldInternal.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// A capsule or sphere for shape comparison: enough to tell that a collider changed size.
Vec4 ShapeSignature(const ColliderGeometry& g) {
    // The fourth component tags the shape, so a sphere of radius 0.5, {0.5, 0, 0, 1}, never equals
    // a capsule of the same radius and no length, {0.5, 0, 0, 2}.
    switch (g.shape) {
        case ColliderShape::Box:
            return {g.halfExtents, 0.0f};
        case ColliderShape::Sphere:
            return {g.radius, 0.0f, 0.0f, 1.0f};
        case ColliderShape::Capsule:
            return {g.radius, Magnitude(g.segmentB - g.segmentA), 0.0f, 2.0f};
        case ColliderShape::Mesh:
            // Only the index count is compared, so a mesh whose vertices alone changed gives the
            // same signature; Sync therefore rebuilds meshes without asking for a difference.
            return {static_cast<float>(g.indices.size()), 0.0f, 0.0f, 3.0f};
    }
    return {};
}

// The Bullet body of a proxy that carries a Rigidbody.
btRigidBody& BulletBody(PhysicsWorld::Impl& impl, int proxy) {
    // The cast holds only for a proxy of kind Body: the others hold a plain btCollisionObject or,
    // for a character, nothing. The caller must pass the id of such a proxy, never -1.
    return *static_cast<btRigidBody*>(impl.proxies[static_cast<std::size_t>(proxy)].object.get());
}

}  // namespace

// Builds the grid items of a collider and hands each to fn: one for a box, sphere or capsule, one
// per triangle for a mesh. A single GridItem is refilled for every triangle, so the reference fn
// receives describes a given triangle only during that call.
template <class F>
void PhysicsWorld::Impl::ForEachGridItem(int id, const Proxy& p, const ColliderGeometry& g,
                                         F&& fn) {
    GridItem item;
    item.owner = id;
    item.layer = p.layer;
    // The tags are fixed from the proxy's own state, not the collider's, so a change of isTrigger
    // or isKinematic reaches the grid only when the proxy is built anew, as Sync does.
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
            // Indices left over at the end are dropped: seven indices give two triangles. Fewer
            // than three give no item at all, and AddGridItems then leaves firstGridItem at -1.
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

// Turns the colliders waiting in pending into proxies. Sync, the queries and the character moves
// call it before they look at the world, so a collider enabled this frame can already be hit.
void PhysicsWorld::Impl::Flush() {
    if (pending.empty()) {
        return;
    }
    // The batch swaps rooms with the pending list, so neither allocates once grown.
    std::vector<Ref<Collider>>& batch = flushing;
    // A collider queued while the batch is being worked lands in the emptied pending list and
    // waits for the next Flush, so the vector walked below never changes under the loop.
    batch.swap(pending);
    for (const Ref<Collider>& ref : batch) {
        Collider* c = ref.Get();
        // By now the collider may be gone, disabled again or queued twice, for instance by
        // AddCollider and then BodyChanged. The second entry finds physicsProxy already set and is
        // skipped, so a collider never gets two proxies.
        if (c != nullptr && c->IsRunning() && !c->IsDestroying() && c->physicsProxy < 0) {
            Create(*c);
        }
    }
    batch.clear();
}

// Gives the Bullet transform that fits the shapes of MakeShape. Bullet's capsule lies along its
// local Y axis, so its rotation is taken from the segment instead of from g.rotation.
btTransform PhysicsWorld::Impl::PlacementOf(const ColliderGeometry& g) const {
    Quat rotation = g.rotation;
    if (g.shape == ColliderShape::Capsule) {
        const Vec3 axis = g.segmentB - g.segmentA;
        // A segment no longer than 1e-6 (squared, 1e-12) has no usable direction. The capsule is
        // then practically a sphere and any rotation will do.
        rotation = glm::dot(axis, axis) > 1e-12f ? FromUpTo(Normalized(axis)) : Identity();
    }
    if (g.shape == ColliderShape::Mesh) {
        // MakeShape copies the mesh's vertices as WorldGeometry gives them, already in world
        // space; a placement on top would move them twice.
        return btTransform::getIdentity();
    }
    return btTransform(ToBt(rotation), ToBt(g.center));
}

// Makes the Bullet shape without any offset; the caller places it with PlacementOf or wraps it in
// a compound. For a mesh it also fills p.mesh, because the triangle shape keeps a pointer to that
// data and the proxy has to own it for as long as the shape is used.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(Proxy& p,
                                                                const ColliderGeometry& g) {
    switch (g.shape) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBt(g.halfExtents));
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(g.radius);
        case ColliderShape::Capsule:
            // Bullet's capsule height runs between the centres of the two caps, which is just the
            // segment's length, without the radii.
            return std::make_unique<btCapsuleShape>(g.radius, Magnitude(g.segmentB - g.segmentA));
        case ColliderShape::Mesh: {
            p.mesh = std::make_unique<btTriangleMesh>();
            for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
                p.mesh->addTriangle(ToBt(g.vertices[static_cast<std::size_t>(g.indices[i])]),
                                    ToBt(g.vertices[static_cast<std::size_t>(g.indices[i + 1])]),
                                    ToBt(g.vertices[static_cast<std::size_t>(g.indices[i + 2])]));
            }
            return std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
        }
    }
    return nullptr;
}

// The full thickness of the shape at its thinnest: a box with half extents (0.5, 0.1, 1) gives
// 0.2, a capsule of radius 0.3 gives 0.6 however long it is. Create uses it for moving bodies,
// which never carry a mesh.
float PhysicsWorld::Impl::SmallestExtent(const ColliderGeometry& g) {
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

// Builds the whole proxy of a collider that has none: its kind first, then the Bullet object that
// kind needs, its entry into Bullet's world, and last its grid items and its place in the id
// lists. Flush makes sure that the collider is running and has no proxy yet.
void PhysicsWorld::Impl::Create(Collider& c) {
    const int id = TakeSlot(proxies, freeIds);
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    Clear(p);
    p.live = true;
    p.collider = &c;
    p.ref = &c;
    p.owner = &c.gameObject();
    p.trigger = c.isTrigger;
    p.layer = p.owner->layer();
    // Sync passes over the proxy as long as the transform still shows this revision.
    p.revision = c.transform().revision();
    c.physicsProxy = id;

    const bool isCharacter = dynamic_cast<CharacterController*>(&c) != nullptr;
    Rigidbody* rb = c.attachedRigidbody();
    // A collider that shares its object with a character controller moves with it even without a
    // Rigidbody, so it must not be entered as static.
    const bool moving = rb != nullptr || p.owner->GetComponent<CharacterController>() != nullptr;
    p.triggerBody = p.trigger && rb != nullptr;
    // One Rigidbody drives one Body proxy. With two solid boxes on the same body, the first
    // becomes Body and sets rb->physicsProxy below; the second finds it taken and becomes a
    // Follower. A trigger never becomes the Body, even when it is the only collider.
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
        // As a Follower it skips the Body branch, so rb->physicsProxy stays -1 and another
        // collider of the object can still become the Body.
        p.kind = ProxyKind::Follower;
    }
    p.signature = ShapeSignature(g);
    // The parked body is taken whatever the new kind is. If it doesn't fit, kept frees it when
    // Create returns, so no outdated body stays behind for a later enabling.
    ParkedBody kept = TakeParked(c);

    int flags = 0;
    if (p.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (p.kind == ProxyKind::Body) {
        p.body = rb;
        p.kinematic = rb->isKinematic;
        rb->physicsProxy = id;
        // The body is placed at the object's own transform, not at the collider's centre, so that
        // Bullet's placement and the Transform mean the same point. What remains between the two
        // goes into local: a box centred 1 above the pivot gives an origin of (0, 1, 0).
        const Transform& t = p.owner->transform();
        const btTransform bodyPlacement(ToBt(t.rotation()), ToBt(t.position()));
        const btTransform local = bodyPlacement.inverse() * PlacementOf(g);
        // The absolute value is needed because q and -q are the same rotation. W is the cosine of
        // half the angle, so 0.99999 lets rotations below about half a degree count as none.
        const bool offset =
            !local.getOrigin().fuzzyZero() || std::abs(local.getRotation().getW()) < 0.99999f;
        // Bullet treats a mass of zero as immovable. That is wanted for a kinematic body, while a
        // dynamic one is kept at 1e-4 or more so that a zero in the component doesn't freeze it.
        const float mass = p.kinematic ? 0.0f : std::max(rb->mass, 1e-4f);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        std::unique_ptr<btRigidBody> body;
        // Only dynamic bodies are parked, so a kinematic one is always built anew. A parked child
        // means that the parked shape is a compound; requiring this to agree with offset is what
        // makes the cast below valid.
        if (kept.object && !p.kinematic && kept.signature == p.signature &&
            kept.trigger == p.trigger && (kept.child != nullptr) == offset) {
            // Enabled again with the same shape: its parked body, set as a new one would be.
            p.shape = std::move(kept.shape);
            p.child = std::move(kept.child);
            if (offset) {
                // The collider's offset may have changed while it was disabled, which the
                // signature doesn't show.
                static_cast<btCompoundShape*>(p.shape.get())->updateChildTransform(0, local);
            }
            p.shape->calculateLocalInertia(mass, inertia);
            body.reset(static_cast<btRigidBody*>(kept.object.release()));
            body->setCollisionFlags(0);
            body->setWorldTransform(bodyPlacement);
            // These would otherwise still hold the placement at which the body was parked.
            body->setInterpolationWorldTransform(bodyPlacement);
            body->setMassProps(mass, inertia);
            body->updateInertiaTensor();  // from the new placement
            body->setInterpolationLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body->setInterpolationAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body->clearForces();
            body->setHitFraction(1.0f);
            body->setDeactivationTime(0.0f);
            // The body may have been asleep when it was parked. The forced call sets the state
            // whatever it was, where setActivationState leaves some states alone.
            body->forceActivationState(ACTIVE_TAG);
        } else {
            p.shape = MakeShape(p, g);
            btCollisionShape* used = p.shape.get();
            // A Bullet body has no offset for its shape, so an offset collider is wrapped in a
            // compound with one child. The compound doesn't own that child: p.child does, and
            // moving the pointer there leaves the shape at the address the compound was given.
            if (offset) {
                auto compound = std::make_unique<btCompoundShape>(false, 1);
                compound->addChildShape(local, p.shape.get());
                p.child = std::move(p.shape);
                p.shape = std::move(compound);
                used = p.shape.get();
            }
            if (mass > 0.0f) {
                used->calculateLocalInertia(mass, inertia);
            }
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, used, inertia);
            info.m_startWorldTransform = bodyPlacement;
            body = std::make_unique<btRigidBody>(info);
            // Keeps Bullet from giving the body the world's gravity when it is added. A parked
            // body still has this flag on its return, since setCollisionFlags(0) above clears a
            // different set.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        if (p.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Nothing but the transform moves a kinematic body, so Bullet must not put it to sleep
            // for having no velocity.
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            // Remove saved these from the previous Bullet body, so a rebuild doesn't stop a body
            // in flight.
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
    } else {
        // Here the object stands at the collider's own placement, so no compound is needed for an
        // offset.
        p.shape = MakeShape(p, g);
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
        // Set before the object enters the world, because Bullet's callbacks find their way back
        // to the proxy through this index.
        p.object->setUserIndex(id);
        AttachToWorld(p);
    }
    AddGridItems(id, p, g);
    // Kinematic bodies count among the bodies too. The seekers are these plus triggers of any
    // kind; static colliders, solid followers and characters that are not triggers appear in
    // neither list.
    if (p.kind == ProxyKind::Body) {
        bodyIds.Insert(id);
    }
    if (p.kind == ProxyKind::Body || p.trigger) {
        seekerIds.Insert(id);
    }
}

void PhysicsWorld::Impl::AttachToWorld(Proxy& p) {
    if (!p.object) {
        return;
    }
    // The broadphase group is the layer's bit: the pair filter parts layers that never
    // collide by it alone, without reading either proxy.
    const auto group = static_cast<int>(CollisionGrid::LayerBit(p.layer));
    // The mask of -1 lets the group meet all others, which leaves the choice to the pair filter.
    // DetachFromWorld picks its call by the same kind, so a proxy's kind must not change while it
    // is in the world.
    if (p.kind == ProxyKind::Body) {
        world.addRigidBody(static_cast<btRigidBody*>(p.object.get()), group, -1);
    } else {
        world.addCollisionObject(p.object.get(), group, -1);
    }
}

void PhysicsWorld::Impl::DetachFromWorld(Proxy& p) {
    if (!p.object) {
        return;
    }
    if (p.kind == ProxyKind::Body) {
        world.removeRigidBody(static_cast<btRigidBody*>(p.object.get()));
    } else {
        world.removeCollisionObject(p.object.get());
    }
}

// Enters the items under the proxy's current layer and keeps their handles for later updates and
// removal. It only forgets the old handles; a caller with items still in the grid has to remove
// them first, as UpdateGridItems does.
void PhysicsWorld::Impl::AddGridItems(int id, Proxy& p, const ColliderGeometry& g) {
    p.gridItems.clear();
    ForEachGridItem(id, p, g, [&](const GridItem& item) { p.gridItems.push_back(grid.Add(item)); });
    p.firstGridItem = p.gridItems.empty() ? -1 : p.gridItems.front();
}

void PhysicsWorld::Impl::UpdateGridItems(int id, Proxy& p, const ColliderGeometry& g) {
    // A mesh may have a different number of triangles now, so its items can't be matched one to
    // one with the old ones.
    if (g.shape == ColliderShape::Mesh) {
        for (int item : p.gridItems) {
            grid.Remove(item);
        }
        AddGridItems(id, p, g);
        return;
    }
    // A box, sphere or capsule is one item.
    if (p.firstGridItem >= 0) {
        ForEachGridItem(id, p, g,
                        [&](const GridItem& item) { grid.Update(p.firstGridItem, item); });
    }
}

// Removes a proxy now; every pair it was part of ends, triggers hearing their exit.
void PhysicsWorld::Impl::Remove(int id) {
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    if (!p.live) {
        return;
    }
    // Calls can nest, since a hook below may remove another collider, and all of them share
    // removedExits. Each works only on the part after its own mark: if the outer call listed two
    // exits, the inner one starts at 2, delivers its own and cuts the list back to 2.
    const std::size_t firstExit = removedExits.size();
    // Its own list of pairs, not the whole table: in a horde a bullet that is sent back
    // to the pool touches a handful of the thousands of pairs.
    while (!decltype(pairLists)::Empty(p.pairKeys)) {
        const std::uint64_t key = pairLists.Back(p.pairKeys);
        const ActivePair* pair = pairs.Find(key);
        // A key whose pair has already left the table is simply dropped; without this the loop
        // would meet it forever.
        if (pair == nullptr) {
            pairLists.PopBack(p.pairKeys);
            continue;
        }
        if (pair->trigger) {
            // The exit event and ErasePair both read the pair, so the table entry goes last.
            removedExits.push_back(TriggerExit(key, *pair));
        }
        ErasePair(key, *pair);  // takes the key off both sides' lists
        pairs.Erase(key);
    }
    // Read while the Bullet body still belongs to the proxy. Create gives the velocities back, and
    // the -1 leaves the Rigidbody free to be carried by a new proxy.
    if (p.kind == ProxyKind::Body && p.body != nullptr) {
        auto* body = static_cast<btRigidBody*>(p.object.get());
        if (!p.kinematic) {
            p.body->storedVelocity = FromBt(body->getLinearVelocity());
            p.body->storedAngularVelocity = FromBt(body->getAngularVelocity());
        }
        p.body->physicsProxy = -1;
    }
    DetachFromWorld(p);
    for (int item : p.gridItems) {
        grid.Remove(item);
    }
    bodyIds.Erase(id);
    seekerIds.Erase(id);
    p.collider->physicsProxy = -1;
    // Has to stand between DetachFromWorld, so that no parked body remains in the world, and
    // Clear, which would delete it.
    if (p.kind == ProxyKind::Body && !p.kinematic && !p.collider->IsDestroying()) {
        Park(p);
    }
    Clear(p);
    freeIds.push_back(id);
    // Delivered from a copy: a hook that removes another collider adds to the list.
    for (std::size_t i = firstExit; i < removedExits.size(); ++i) {
        ContactEvent e = removedExits[i];
        Deliver(e);
    }
    removedExits.resize(firstExit);
}

// Keeps the Bullet body of a disabled collider so that enabling it again need not build one.
// Create always empties the collider's slot first, so a collider has at most one parked body. No
// mesh data is kept, since a Body is never a mesh.
void PhysicsWorld::Impl::Park(Proxy& p) {
    const int slot = TakeSlot(parked, parkedFree);
    ParkedBody& kept = parked[static_cast<std::size_t>(slot)];
    kept.collider = p.collider;
    kept.signature = p.signature;
    kept.trigger = p.trigger;
    kept.shape = std::move(p.shape);
    kept.child = std::move(p.child);
    kept.object = std::move(p.object);
    p.collider->parkedBody = slot;
}

// Hands the parked body over and frees its slot. The collider forgets the slot in any case, so it
// can't be taken twice.
ParkedBody PhysicsWorld::Impl::TakeParked(Collider& c) {
    ParkedBody out;
    const int slot = c.parkedBody;
    c.parkedBody = -1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= parked.size()) {
        return out;
    }
    ParkedBody& kept = parked[static_cast<std::size_t>(slot)];
    // The slot counts only if it holds a body parked by this very collider; otherwise the result
    // stays empty and Create builds a new body.
    if (kept.object && kept.collider.Get() == &c) {
        out = std::move(kept);
        kept = ParkedBody{};
        parkedFree.push_back(slot);
    }
    return out;
}

// One slot a step: a body whose collider was destroyed while disabled is let go.
void PhysicsWorld::Impl::SweepParked() {
    if (parked.empty()) {
        return;
    }
    // With 200 slots, each one is looked at once in 200 steps. The test for an empty list above
    // also keeps the modulo from dividing by zero.
    parkedSweep = (parkedSweep + 1) % parked.size();
    ParkedBody& kept = parked[parkedSweep];
    // An empty slot is already on the free list; asking for the object keeps it from being listed
    // twice.
    if (kept.object && !kept.collider) {
        kept = ParkedBody{};
        parkedFree.push_back(static_cast<int>(parkedSweep));
    }
}

// Empties a proxy slot for reuse, keeping the room of its lists.
void PhysicsWorld::Impl::Clear(Proxy& p) {
    // Assigning a fresh Proxy frees the Bullet object and its shapes, so the proxy must have left
    // Bullet's world before. The item list is moved aside meanwhile because clearing a vector
    // keeps its capacity.
    std::vector<int> items = std::move(p.gridItems);
    pairLists.Clear(p.pairKeys);
    p = Proxy{};
    items.clear();
    p.gridItems = std::move(items);
}

void PhysicsWorld::Impl::Sync() {
    Flush();
    SweepParked();
    // Rebuilding waits until the walk is over: Remove runs trigger hooks, and these may add or
    // remove proxies while the loop holds a reference to one.
    std::vector<Ref<Collider>> rebuild;
    // Most proxies did not move: the pass is a walk over thousands of cold objects, so the
    // proxies and what each one reads are asked for ahead.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = proxies.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Two stages, so that a proxy is likely in the cache before its pointers are followed: at
        // i = 0, slot 16 itself is fetched along with the objects that slot 8 points to.
        if (i + 2 * kAhead < count) {
            __builtin_prefetch(&proxies[i + 2 * kAhead], 0);
        }
        if (i + kAhead < count) {
            const Proxy& next = proxies[i + kAhead];
            if (next.live) {
                __builtin_prefetch(&next.collider->isTrigger, 0);
                next.owner->PrefetchPlacement();
                if (next.body != nullptr) {
                    __builtin_prefetch(&next.body->isKinematic, 0);
                }
            }
        }
        Proxy& p = proxies[i];
        if (!p.live) {
            continue;
        }
        Collider& c = *p.collider;
        const bool kinematicNow = p.body != nullptr && p.body->isKinematic;
        // Either change affects the kind, the collision flags and the grid tags together, so the
        // proxy is made anew instead of patched.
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
        // The object was moved from outside, so the body jumps to it. As in Create, it takes the
        // object's transform and not the collider's placement.
        if (p.kind == ProxyKind::Body) {
            const Transform& t = p.owner->transform();
            const btTransform placement(ToBt(t.rotation()), ToBt(t.position()));
            auto* body = static_cast<btRigidBody*>(p.object.get());
            body->setWorldTransform(placement);
            body->setInterpolationWorldTransform(placement);
            // A sleeping body would otherwise hang where it was put, without falling.
            body->activate(true);
            world.updateSingleAabb(body);
            UpdateGridItems(static_cast<int>(i), p, g);
            continue;
        }
        // A character has no Bullet object, so it must not reach the code below.
        if (p.kind == ProxyKind::Character) {
            UpdateGridItems(static_cast<int>(i), p, g);
            continue;
        }
        // Mesh triangles are stored in world space, so even a plain move needs a new shape. The
        // object leaves the world before the swap so that Bullet keeps no pairs or contacts made
        // with the old shape.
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
    }
    for (const Ref<Collider>& ref : rebuild) {
        // A hook run by an earlier Remove may have destroyed or disabled this collider, hence the
        // Ref and the second look at physicsProxy.
        if (Collider* c = ref.Get(); c != nullptr && c->physicsProxy >= 0) {
            Remove(c->physicsProxy);
            pending.emplace_back(c);
        }
    }
    // The rebuilt colliders must be back before the step itself begins.
    Flush();
}

// --- the components' entry points ---------------------------------------------------------

void PhysicsWorldInternal::AddCollider(PhysicsWorld& world, Collider& collider) {
    if (collider.physicsProxy < 0) {
        world.impl->pending.emplace_back(&collider);
    }
}

// Takes effect at once, trigger exits included. A collider that is still pending has no proxy to
// remove; Flush passes over it if it isn't running by then.
void PhysicsWorldInternal::RemoveCollider(PhysicsWorld& world, Collider& collider) {
    if (collider.physicsProxy >= 0) {
        world.impl->Remove(collider.physicsProxy);
    }
}

void PhysicsWorldInternal::BodyChanged(PhysicsWorld& world, Rigidbody& body) {
    // Force gathered for a body that is switched off must not burst out when it is enabled again.
    if (!body.IsRunning()) {
        body.pendingForce = Vec3(0.0f);
        body.pendingAcceleration = Vec3(0.0f);
    }
    // The object's colliders are rebuilt: a body makes them move, its absence fixes them.
    PhysicsWorld::Impl& impl = *world.impl;
    // Create chooses the kind by the attached Rigidbody, so existing proxies no longer fit. They
    // go now and come back at the next Flush, and triggers they were touching hear an exit in
    // between.
    body.gameObject().ForEachComponent<Collider>([&impl](Collider& c) {
        if (c.physicsProxy >= 0) {
            impl.Remove(c.physicsProxy);
        }
        if (c.IsRunning()) {
            impl.pending.emplace_back(&c);
        }
    });
}

// This and the three calls below need a body that currently has a proxy, as its id is used as an
// index without a check.
Vec3 PhysicsWorldInternal::BodyVelocity(const PhysicsWorld& world, const Rigidbody& body) {
    return FromBt(BulletBody(*world.impl, body.physicsProxy).getLinearVelocity());
}

void PhysicsWorldInternal::SetBodyVelocity(PhysicsWorld& world, Rigidbody& body, Vec3 v) {
    btRigidBody& rb = BulletBody(*world.impl, body.physicsProxy);
    rb.setLinearVelocity(ToBt(v));
    // Bullet doesn't move a sleeping body, whatever its velocity, so it is woken as well.
    rb.activate(true);
}

Vec3 PhysicsWorldInternal::BodyAngularVelocity(const PhysicsWorld& world, const Rigidbody& body) {
    return FromBt(BulletBody(*world.impl, body.physicsProxy).getAngularVelocity());
}

void PhysicsWorldInternal::SetBodyAngularVelocity(PhysicsWorld& world, Rigidbody& body, Vec3 v) {
    btRigidBody& rb = BulletBody(*world.impl, body.physicsProxy);
    rb.setAngularVelocity(ToBt(v));
    rb.activate(true);
}

}  // namespace engine
