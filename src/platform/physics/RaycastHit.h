#pragma once
// The nearest hit of a ray: where, the surface normal, how far, and what was hit. The
// pointers are valid for the current call only; keep a Ref to hold on to the object.

#include "platform/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
