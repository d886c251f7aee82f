#pragma once
// Placement of a GameObject: local position, rotation and scale under an optional parent,
// with world placement computed on demand. Forward is +Z, right is +X, up is +Y.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    Vec3 localPosition() const { return localPos; }
    Quat localRotation() const { return localRot; }
    Vec3 localScale() const { return localScl; }
    // Writing the value it has changes nothing: no revision, no dirty subtree. (Inline, as
    // an animated crowd writes several pivots per model each frame.)
    void SetLocalPosition(Vec3 p) {
        if (p != localPos) {
            localPos = p;
            MarkDirty();
        }
    }
    // Stored normalised.
    void SetLocalRotation(Quat q) {
        const Quat unit = glm::normalize(q);
        if (unit != localRot) {
            localRot = unit;
            MarkDirty();
        }
    }
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return ToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // Turns so that forward points along `direction` (ignored when zero).
    void SetForward(Vec3 direction);

    Transform* parent() const { return parentTransform; }
    // Re-parents under `newParent` (nullptr for the scene root). With worldPositionStays the
    // world placement is kept, otherwise the local values are kept. Refuses cycles.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return childList; }
    int childCount() const { return static_cast<int>(childList.size()); }
    // Room for `count` children, so an object that gathers many (a spawn point's horde) takes
    // them without growing its list mid-game.
    void ReserveChildren(std::size_t count) { childList.reserve(count); }
    Transform* GetChild(int index) const;
    // Child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();
    int GetSiblingIndex() const;

    void LookAt(Vec3 worldPoint, Vec3 worldUp = Up());
    void LookAt(const Transform& target, Vec3 worldUp = Up()) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void Translate(Vec3 delta, Space space = Space::Self);

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    Vec3 InverseTransformDirection(Vec3 d) const;
    Vec3 TransformVector(Vec3 v) const;
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // Grows whenever this transform's world placement may have changed (its own or an
    // ancestor's write); systems compare it to notice moves made by code.
    std::uint32_t revision() const;

    // Grows (up to 255, where it stays) whenever an object anywhere below this one leaves its
    // parent, destroyed or re-parented: whoever keeps pointers into this subtree needs to check
    // them again only when it has changed. At 255 it tells nothing any more.
    std::uint8_t detachesBelow() const { return lostBelow; }
    static constexpr std::uint8_t kDetachesUnknown = 255;

    // A cache hint for a write to come (an animator posing many pivots in a row).
    void PrefetchForWrite() const {
        __builtin_prefetch(&localPos, 1);
        __builtin_prefetch(&worldDirty, 1);
    }

    // A cache hint for reading the world placement and the revision soon (a pass over many
    // objects asking whether each one moved).
    void PrefetchForRead() const {
        __builtin_prefetch(&worldDirty, 0);
        __builtin_prefetch(&worldScl, 0);
    }

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneFile;
    friend class CloneRecycler;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    // What a pass over many objects reads of each (did it move, where is it) first, next to
    // its object's layer and flags; the dirty flag, which both reads and writes test, between
    // that and what a write reads and changes (the local rotation and position): a pivot
    // posed by an animator is mostly one cache line, not two or three.
    std::uint32_t rev = 1;
    mutable Vec3 worldPos{0.0f};
    mutable bool worldDirty = true;
    // Set when a child's world placement is computed, cleared when all children are marked
    // dirty: while it is clear no child is clean, and a write need not visit them.
    mutable bool cleanChildren = false;
    mutable bool inverseStale = true;
    std::uint8_t lostBelow = 0;
    Quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localPos{0.0f};
    mutable Quat worldRot{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScl{1.0f};
    Vec3 localScl{1.0f};
    GameObject* owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    mutable Mat4 worldMatrix{1.0f};
    // The inverse of worldMatrix, computed when first asked for after a change.
    mutable Mat4 inverseWorld{1.0f};
};

}  // namespace engine
