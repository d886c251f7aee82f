#pragma once
// Base of everything the scene holds (objects and components), and Ref<T>, the weak
// reference game code keeps to them: it reads as empty once its target is destroyed, or
// once the engine has taken the target back to reuse it (a recycled clone is a new object to
// every reference: a Ref remembers the generation it was made in).

#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed. The
// generation grows each time the engine takes the object back for reuse.
struct ObjectHandle {
    Object* target = nullptr;
    std::uint32_t generation = 0;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;

    // Objects and components alive in the process (scenes, templates, clones).
    static std::int64_t LiveCount();

    std::uint64_t GetInstanceId() const { return instanceId; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle; }
    // True from the moment Destroy was asked for until the object is gone.
    bool IsDestroying() const { return destroying; }

  protected:
    friend class Engine;
    friend class Scene;
    friend class GameObject;
    friend class CloneRecycler;
    void MarkDestroying() { destroying = true; }
    // Identity is not copied: assigning a component from a blank one of its type (the
    // recycler's renewal) copies the derived state and keeps the handle, id and flags.
    Object& operator=(const Object&) {
        return *this;
    }  // NOLINT(bugprone-unhandled-self-assignment)
    // Every Ref made so far reads as empty from now on; the object lives on.
    void Renew() {
        ++handle->generation;
        destroying = false;
    }

  private:
    std::shared_ptr<ObjectHandle> handle;
    std::uint64_t instanceId;
    bool destroying = false;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) {        // NOLINT(google-explicit-constructor)
        if (target != nullptr) {
            handle = static_cast<const Object*>(target)->Handle();
            generation = handle->generation;
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const {
        if (handle == nullptr || handle->target == nullptr || handle->generation != generation) {
            return nullptr;
        }
        return static_cast<T*>(handle->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        handle.reset();
        generation = 0;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    std::shared_ptr<ObjectHandle> handle;
    std::uint32_t generation = 0;  // the target's generation when this reference was made
};

}  // namespace engine
