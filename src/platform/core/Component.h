#pragma once
// A piece of behaviour or data on a GameObject. The engine calls its lifecycle hooks:
// OnCreate once (when its object is first active), OnEnable/OnDisable as it starts and stops
// running, OnStart before the first OnFrame it sees, OnFrame and OnLateFrame each frame while
// it runs, OnDestroy once when destroyed after OnCreate. Contact hooks come from physics.

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeKey.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
class GizmoDrawer;

// Declares a component type: its registry name, its type key, a factory for clones and which
// per-frame and contact hooks it overrides (decided at compile time: a component whose type
// keeps the empty OnFrame / OnLateFrame never joins the engine's per-frame lists; its other
// hooks, OnStart included, run as usual).
#define NF_COMPONENT(Type)                                                                        \
  public:                                                                                         \
    static constexpr std::string_view StaticTypeName() {                                          \
        return #Type;                                                                             \
    }                                                                                             \
    std::string_view TypeName() const override {                                                  \
        return StaticTypeName();                                                                  \
    }                                                                                             \
    const void* TypeKey() const override {                                                        \
        return ::engine::TypeKeyOf<Type>();                                                       \
    }                                                                                             \
    std::unique_ptr<::engine::Component> NewOfSameType() const override {                         \
        return std::make_unique<Type>();                                                          \
    }                                                                                             \
    unsigned FrameHooks() const override {                                                        \
        using C = ::engine::Component;                                                            \
        using Plain = void (C::*)();                                                              \
        using Contact = void (C::*)(::engine::Collider&);                                         \
        using Hit = void (C::*)(const ::engine::Collision&);                                      \
        constexpr bool contact = !std::is_same_v<decltype(&Type::OnTriggerEnter), Contact> ||     \
                                 !std::is_same_v<decltype(&Type::OnTriggerStay), Contact> ||      \
                                 !std::is_same_v<decltype(&Type::OnTriggerExit), Contact> ||      \
                                 !std::is_same_v<decltype(&Type::OnCollisionEnter), Hit>;         \
        return (std::is_same_v<decltype(&Type::OnFrame), Plain> ? 0u : C::kOnFrameHook) |         \
               (std::is_same_v<decltype(&Type::OnLateFrame), Plain> ? 0u : C::kOnLateFrameHook) | \
               (contact ? C::kContactHooks : 0u);                                                 \
    }                                                                                             \
                                                                                                  \
  private:

class Component : public Object {
  public:
    ~Component() override = default;

    virtual std::string_view TypeName() const = 0;
    virtual const void* TypeKey() const = 0;
    virtual std::unique_ptr<Component> NewOfSameType() const = 0;
    // Bits of the per-frame hooks the concrete type overrides (NF_COMPONENT fills it in).
    static constexpr unsigned kOnFrameHook = 1u;
    static constexpr unsigned kOnLateFrameHook = 2u;
    // Any of OnTriggerEnter/Stay/Exit or OnCollisionEnter (contact delivery may skip others).
    static constexpr unsigned kContactHooks = 4u;
    virtual unsigned FrameHooks() const = 0;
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
    // Running, and its type overrides a contact hook: contact delivery skips the others (a
    // zombie's dozen components, most of which ignore the thousands of stays of a horde).
    bool HearsContacts() const { return running && contactHooks; }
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
    bool contactHooks = false;  // FrameHooks() has kContactHooks, read when it starts running
    int frameIndex = -1;        // slot in the engine's OnFrame list, -1 when not in it
    int lateIndex = -1;         // slot in the engine's OnLateFrame list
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
