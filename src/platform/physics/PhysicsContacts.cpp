// Contacts and their delivery: touching pairs from Bullet's manifolds and from characters on
// our grid, enter, stay and exit events, and the hooks of both objects called after the step.
//
// Sections, in order: the pair key and Bullet's pair filter (PairKey, PairFilter); a touching
// pair's record (Touching); the step's contacts, from characters and from Bullet
// (CollectCharacterContacts, CollectContacts); ending pairs (TriggerExit, SetExit, ErasePair);
// what an event carries (FillOwnCollision, VelocityOf); handing events to both objects
// (DeliverAll, Deliver).

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/ShapeMath.h"

namespace engine {
namespace {

// A body's or trigger's pair with a character lasts while they are this close (metres);
// a new one needs real touch, which is nearer still.
constexpr float kCharacterBreaking = 0.02f;

std::uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<std::uint32_t>(std::min(a, b));
    const auto hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Groups are layer bits (AttachToWorld): bullets crossing each other's bounds by the
    // hundred at the muzzle end here.
    const auto group0 = static_cast<std::uint32_t>(p0->m_collisionFilterGroup);
    const auto group1 = static_cast<std::uint32_t>(p1->m_collisionFilterGroup);
    const auto oneBit = [](std::uint32_t g) { return g != 0 && (g & (g - 1)) == 0; };
    if (oneBit(group0) && oneBit(group1) &&
        (impl->engine.settings().CollisionMask(std::countr_zero(group0)) & group1) == 0) {
        return false;
    }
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

// One touching pair seen this step; `fill` writes the collision details of a new one.
template <class Fill>
void PhysicsWorld::Impl::Touching(int ia, int ib, float nearest, float breaking, Fill&& fill) {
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
    pairLists.Push(proxies[static_cast<std::size_t>(ia)].pairKeys, key);
    pairLists.Push(proxies[static_cast<std::size_t>(ib)].pairKeys, key);
    ContactEvent& e = NewEvent(ContactEvent::Enter, key, pair.trigger);
    e.a = a.ref;
    e.b = b.ref;
    if (!pair.trigger) {
        fill(e);
    }
}

// The next event of the step, in an entry whose room is reused.
ContactEvent& PhysicsWorld::Impl::NewEvent(ContactEvent::Type type, std::uint64_t key,
                                           bool trigger) {
    if (eventCount == events.size()) {
        events.emplace_back();  // a new high-water mark of the step's events
    }
    ContactEvent& e = events[eventCount++];
    // Reset with its two colliders kept (every caller sets them): a pair staying in the same
    // entry step after step (a trigger round a horde) then copies no handle and touches no
    // handle's count, and moving them out and back touches none either.
    Ref<Collider> a = std::move(e.a);
    Ref<Collider> b = std::move(e.b);
    e = ContactEvent{};
    e.a = std::move(a);
    e.b = std::move(b);
    e.type = type;
    e.key = key;
    e.trigger = trigger;
    return e;
}

// Distance between a character's capsule and another grid shape; `from` is where a
// moving sphere started this step (its sweep counts). Normal points toward the capsule.
float PhysicsWorld::Impl::CapsuleGap(const GridItem& cap, const GridItem& other, Vec3 from,
                                     Vec3& point, Vec3& normal) {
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
            d2 = shape::ClosestSegmentBox(cap.a, cap.b, other.a, other.rotation, other.half, onCap,
                                          onOther);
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
void PhysicsWorld::Impl::CollectCharacterContacts() {
    seekerIds.ForEach([&](int id) {
        const auto i = static_cast<std::size_t>(id);
        const Proxy& p = proxies[i];
        if (p.gridItems.empty()) {
            return;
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
                Vec3 point;
                Vec3 normal;
                const float gap = CapsuleGap(cap, item, from, point, normal);
                if (gap > kCharacterBreaking) {
                    // Beyond what even a known pair lasts at: Touching would drop it, so the
                    // character's proxy and the pair table are not read.
                    return;
                }
                const Proxy& c = proxies[static_cast<std::size_t>(cap.owner)];
                if (!ShouldPair(p, c)) {
                    return;
                }
                Touching(static_cast<int>(i), cap.owner, gap, kCharacterBreaking,
                         [&](ContactEvent& e) {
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
    });
}

void PhysicsWorld::Impl::CollectContacts() {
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
ContactEvent PhysicsWorld::Impl::TriggerExit(std::uint64_t key, const ActivePair& pair) const {
    ContactEvent e;
    e.type = ContactEvent::Exit;
    e.key = key;
    e.trigger = true;
    SetExit(e, pair);
    return e;
}

void PhysicsWorld::Impl::SetExit(ContactEvent& e, const ActivePair& pair) const {
    e.a = proxies[static_cast<std::size_t>(pair.a)].ref;
    e.b = proxies[static_cast<std::size_t>(pair.b)].ref;
    e.to[0] = pair.heard[0];
    e.to[1] = pair.heard[1];
}

void PhysicsWorld::Impl::ErasePair(std::uint64_t key, const ActivePair& pair) {
    for (int side : {pair.a, pair.b}) {
        pairLists.EraseFirst(proxies[static_cast<std::size_t>(side)].pairKeys,
                             [key](std::uint64_t k) { return k == key; });
    }
}

// Collision details of a body meeting a character (normal toward the character).
void PhysicsWorld::Impl::FillOwnCollision(ContactEvent& e) {
    const Proxy& a = proxies[static_cast<std::size_t>(e.ownBody)];
    const Proxy& b = proxies[static_cast<std::size_t>(e.ownCharacter)];
    e.forA.collider = b.collider;
    e.forA.gameObject = b.owner;
    e.forA.rigidbody = b.collider->attachedRigidbody();
    e.forA.relativeVelocity = e.ownRelative;
    e.forA.contacts.Add({e.ownPoint, -e.ownNormal, e.ownGap});
    e.forB.collider = a.collider;
    e.forB.gameObject = a.owner;
    e.forB.rigidbody = a.collider->attachedRigidbody();
    e.forB.relativeVelocity = -e.ownRelative;
    e.forB.contacts.Add({e.ownPoint, e.ownNormal, e.ownGap});
    e.ownPending = false;
}

Vec3 PhysicsWorld::Impl::VelocityOf(const Proxy& p) const {
    if (p.kind == ProxyKind::Body) {
        return FromBt(static_cast<const btRigidBody*>(p.object.get())->getLinearVelocity());
    }
    if (p.kind == ProxyKind::Character) {
        return static_cast<const CharacterController*>(p.collider)->velocity();
    }
    return Vec3(0.0f);
}

void PhysicsWorld::Impl::FillCollision(ContactEvent& e, const btPersistentManifold& m, int ia,
                                       int ib) {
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
        e.forA.contacts.Add(
            {FromBt(pt.getPositionWorldOnB()), FromBt(pt.m_normalWorldOnB), pt.getDistance()});
        e.forB.contacts.Add(
            {FromBt(pt.getPositionWorldOnA()), -FromBt(pt.m_normalWorldOnB), pt.getDistance()});
    }
}

// Hooks add no events (exits of removed colliders are delivered at once), so the list
// stays in place while it is delivered; it keeps its room for the next step (a horde
// makes thousands).
void PhysicsWorld::Impl::DeliverAll() {
    const std::size_t count = eventCount;
    for (std::size_t i = 0; i < count; ++i) {
        Deliver(events[i]);
    }
    eventCount = 0;
}

// Calls the hook on every running component of both objects. A pair that a callback
// ends (by disabling either side) stops hearing enter and stay at once.
void PhysicsWorld::Impl::Deliver(ContactEvent& e) {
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
bool PhysicsWorld::Impl::DeliverTo(const ContactEvent& e, int side, const char* name,
                                   const GameObject& owner, const Ref<Collider>& other) {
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
    if (!owner.HearsContacts()) {
        // Nothing to call; the other side checks for itself whether the pair still holds.
        return false;
    }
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
        if (c == nullptr || !c->HearsContacts()) {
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

}  // namespace engine
