#pragma once
// Base of everything the scene holds (objects and components), and Ref<T>, the weak
// reference game code keeps to them: it reads as empty once its target is destroyed.

#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* target = nullptr;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
    void MarkDestroying() { destroying = true; }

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
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

    T* Get() const {
        if (handle == nullptr || handle->target == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(handle->target);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { handle.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    std::shared_ptr<ObjectHandle> handle;
};

}  // namespace engine
