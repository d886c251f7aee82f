#pragma once
// A piece of behaviour or data on a GameObject. The engine calls its lifecycle hooks:
// OnCreate once (when its object is first active), OnEnable/OnDisable as it starts and stops
// running, OnStart before the first OnFrame it sees, OnFrame and OnLateFrame each frame while
// it runs, OnDestroy once when destroyed after OnCreate. Contact hooks come from physics.

#include <memory>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
class GizmoDrawer;

// Declares a component type: its registry name and a factory for clones.
#define NF_COMPONENT(Type)                                                \
  public:                                                                 \
    static constexpr std::string_view StaticTypeName() {                  \
        return #Type;                                                     \
    }                                                                     \
    std::string_view TypeName() const override {                          \
        return StaticTypeName();                                          \
    }                                                                     \
    std::unique_ptr<::engine::Component> NewOfSameType() const override { \
        return std::make_unique<Type>();                                  \
    }                                                                     \
                                                                          \
  private:

class Component : public Object {
  public:
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> NewOfSameType() const = 0;
    // Lists the scene-data fields; subclasses call their base's Reflect first.
    virtual void Reflect(FieldVisitor& visitor) { (void)visitor; }
    // Checked after the fields are loaded; a non-empty text refuses the scene or template.
    virtual std::string Validate() const { return {}; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnDrawGizmos(GizmoDrawer& gizmos) { (void)gizmos; }

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    // The running engine of this component's scene; only valid for components in a live scene.
    Engine& engine() const;
    bool HasEngine() const;

    // Own enabled flag; components that are not Behaviours are always enabled.
    bool IsEnabled() const { return enabledSelf; }
    // Enabled and its object active in the hierarchy: OnEnable was called, OnDisable was not.
    bool IsRunning() const { return running; }
    bool IsCreated() const { return created; }
    bool IsStarted() const { return started; }

    template <class T>
    T* GetComponent() const;

  protected:
    void SetEnabledFlag(bool value);

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class SceneFileLoader;

    GameObject* owner = nullptr;
    bool enabledSelf = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool destroyedCalled = false;
    int runIndex = -1;  // slot in the engine's running list
};

// A component with an `enabled` flag that scene data and code can switch.
class Behaviour : public Component {
  public:
    void SetEnabled(bool value) { SetEnabledFlag(value); }
    bool enabled() const { return IsEnabled(); }
};

}  // namespace engine

// Components are always used together with their objects.
#include "platform/core/GameObject.h"
