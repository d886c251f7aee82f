#pragma once
// What OnCollisionEnter receives: the other collider, its object and body, the relative
// velocity and the contact points, seen from the receiving side.

#include <array>
#include <cstddef>

#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // points from the other collider toward the receiver
    float separation = 0.0f;
};

// The contact points of one collision, stored in place: at most kMaxContacts, the most a
// contact manifold holds (points past it are dropped), so a step's collisions allocate nothing.
class ContactPoints {
  public:
    static constexpr std::size_t kMaxContacts = 4;

    void Add(const ContactPoint& p) {
        if (count < kMaxContacts) {
            points[count++] = p;
        }
    }
    void Clear() { count = 0; }
    std::size_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    const ContactPoint& operator[](std::size_t i) const { return points[i]; }
    const ContactPoint* begin() const { return points.data(); }
    const ContactPoint* end() const { return points.data() + count; }

  private:
    std::array<ContactPoint, kMaxContacts> points{};
    std::size_t count = 0;
};

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 relativeVelocity{0.0f};
    ContactPoints contacts;
};

}  // namespace engine
