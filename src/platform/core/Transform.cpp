/*
 * Keeps each object's placement relative to its parent and works out the world placement only when
 * it is read. MarkDirty flags a transform and its clean descendants after a local value changes;
 * the world getters go through UpdateWorld, which settles the parent chain first and then caches
 * matrix, position, rotation and scale. World-space setters convert their argument into the
 * parent's space and store it as a local value. Reparenting changes the parent link and both child
 * lists, then marks the moved subtree dirty.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

void Transform::SetLocalScale(Vec3 s) {
    localScl = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty too (a world placement is only ever computed
    // after its parent's), and its revision has grown since anyone last read it, so there is
    // nothing more to tell them. This keeps a pose written pivot by pivot linear in the
    // hierarchy's size instead of quadratic.
    if (worldDirty) {
        return;
    }
    ++rev;
    worldDirty = true;
    // Children nobody read since they were last marked (a model's pivots under a moving
    // actor, in a frame without drawing) are dirty already and are not visited.
    if (!cleanChildren) {
        return;
    }
    // Cleared before the walk; a child sets it again in UpdateWorld when it next reads this
    // transform.
    cleanChildren = false;
    for (Transform* child : childList) {
        child->MarkDirty();
    }
}

std::uint32_t Transform::revision() const {
    // Reading the revision settles the world placement, so the next write is sure to grow it.
    UpdateWorld();
    return rev;
}

void Transform::UpdateWorld() const {
    if (!worldDirty) {
        return;
    }
    // Read right to left: a point is scaled, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.0f), localPos) * glm::mat4_cast(localRot) *
                 glm::scale(Mat4(1.0f), localScl);
    if (parentTransform != nullptr) {
        parentTransform->UpdateWorld();
        // This child is about to become clean, so the parent's next MarkDirty has to visit its
        // children again. Without the flag the child would keep an outdated world placement.
        parentTransform->cleanChildren = true;
        worldMatrix = parentTransform->worldMatrix * local;
        worldPos = Vec3(worldMatrix[3]);
        // Normalised so that rounding errors do not build up along a deep hierarchy.
        worldRot = glm::normalize(parentTransform->worldRot * localRot);
        // Multiplied axis by axis, ignoring rotation. Under an unevenly scaled parent a rotated
        // child can be sheared, which the matrix holds but these three numbers cannot.
        worldScl = parentTransform->worldScl * localScl;
    } else {
        worldMatrix = local;
        worldPos = localPos;
        worldRot = localRot;
        worldScl = localScl;
    }
    worldDirty = false;
    // The inverse is left until InverseTransformPoint needs it, since many transforms are never
    // asked for one.
    inverseStale = true;
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPos;
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRot;
}

Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScl;
}

void Transform::SetPosition(Vec3 p) {
    if (parentTransform == nullptr) {
        SetLocalPosition(p);
    } else {
        SetLocalPosition(parentTransform->InverseTransformPoint(p));
    }
}

void Transform::SetRotation(Quat q) {
    if (parentTransform == nullptr) {
        SetLocalRotation(q);
    } else {
        // World rotation is parent times local, so the local one is the parent's inverse times the
        // wanted world rotation.
        SetLocalRotation(glm::inverse(parentTransform->rotation()) * q);
    }
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::forward() const {
    return rotation() * Forward();
}
Vec3 Transform::right() const {
    return rotation() * Right();
}
Vec3 Transform::up() const {
    return rotation() * Up();
}

void Transform::SetForward(Vec3 direction) {
    // A vector shorter than about 1e-6 gives no usable heading, so the current rotation is kept.
    if (SqrMagnitude(direction) > 1e-12f) {
        SetRotation(LookRotation(direction, Up()));
    }
}

// Removes this transform from its parent's child list, keeping the siblings' order, and counts the
// loss on every ancestor. It does not mark anything dirty; SetParent does that once the new link
// is in place.
void Transform::DetachFromParent() {
    if (parentTransform != nullptr) {
        // Every ancestor is still alive here (objects are removed children first).
        for (Transform* t = parentTransform; t != nullptr; t = t->parentTransform) {
            // The count stops at kDetachesUnknown instead of growing past it.
            if (t->lostBelow < kDetachesUnknown) {
                ++t->lostBelow;
            }
        }
        auto& siblings = parentTransform->childList;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parentTransform = nullptr;
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) {
        return;
    }
    if (newParent != nullptr) {
        assert(&newParent->gameObject().scene() == &gameObject().scene() &&
               "SetParent: both objects must belong to the same scene");
        if (newParent == this || newParent->IsChildOf(*this)) {
            return;  // would make a cycle
        }
    }
    // Read before the links change, because UpdateWorld follows parentTransform. Reading also
    // leaves this transform clean, so the MarkDirty below does not return early and reaches the
    // descendants that are clean.
    const Vec3 worldP = position();
    const Quat worldR = rotation();
    const Vec3 worldS = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent != nullptr) {
        newParent->childList.push_back(this);
    }
    if (worldPositionStays) {
        if (newParent == nullptr) {
            localPos = worldP;
            localRot = worldR;
            localScl = worldS;
        } else {
            localPos = newParent->InverseTransformPoint(worldP);
            localRot = glm::normalize(glm::inverse(newParent->rotation()) * worldR);
            const Vec3 ps = newParent->lossyScale();
            // Undoes the parent's scale per axis: world scale 6 under a parent scale of 2 gives
            // local 3. An axis the parent flattens to zero cannot be undone and gets 0 rather than
            // a division by zero.
            localScl =
                Vec3(ps.x != 0.0f ? worldS.x / ps.x : 0.0f, ps.y != 0.0f ? worldS.y / ps.y : 0.0f,
                     ps.z != 0.0f ? worldS.z / ps.z : 0.0f);
        }
    }
    MarkDirty();
    // Needed even when the placement stays the same, as the object now sits under different
    // ancestors.
    gameObject().RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return childList[static_cast<std::size_t>(index)];
}

// Follows a path of names separated by slashes, starting at the direct children. For "Arm/Hand",
// if the first child named Arm has no Hand, the search goes on to the next sibling named Arm.
// Inactive children are matched too.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : childList) {
        if (child->gameObject().name == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parentTransform) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parentTransform != nullptr) {
        t = t->parentTransform;
    }
    return *t;
}

// A transform without a parent reports 0, whatever its place in the scene.
int Transform::GetSiblingIndex() const {
    if (parentTransform == nullptr) {
        return 0;
    }
    const auto& siblings = parentTransform->childList;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 dir = worldPoint - position();
    if (SqrMagnitude(dir) > 1e-12f) {
        SetRotation(LookRotation(dir, worldUp));
    }
}

// Multiplying the delta on the right turns about the object's own axes; on the left, about the
// world's.
void Transform::Rotate(Vec3 axis, float degrees, Space space) {
    const Quat delta = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRot * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat delta = FromEuler(eulerDegrees);
    if (space == Space::Self) {
        SetLocalRotation(localRot * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat delta = AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object by the same delta, so it keeps the same
    // side towards the point. With the point at the origin, (1,0,0) turned 180 degrees about Y
    // lands at (-1,0,0).
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::Translate(Vec3 delta, Space space) {
    if (space == Space::Self) {
        // Only the rotation is applied to the delta, so the object's scale does not stretch the
        // step.
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    UpdateWorld();
    // The fourth component 1 lets the matrix's translation apply.
    return Vec3(worldMatrix * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    UpdateWorld();
    if (inverseStale) {
        // Children placed in world space under a still parent (a horde under its spawn
        // point) share one inversion.
        inverseWorld = glm::inverse(worldMatrix);
        inverseStale = false;
    }
    return Vec3(inverseWorld * Vec4(p, 1.0f));
}

Vec3 Transform::TransformDirection(Vec3 d) const {
    return rotation() * d;
}

Vec3 Transform::InverseTransformDirection(Vec3 d) const {
    return glm::inverse(rotation()) * d;
}

// Applies rotation and scale but no translation, because the fourth component is 0;
// TransformDirection leaves out the scale as well and so keeps the length.
Vec3 Transform::TransformVector(Vec3 v) const {
    UpdateWorld();
    return Vec3(worldMatrix * Vec4(v, 0.0f));
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

}  // namespace engine
