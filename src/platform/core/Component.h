#pragma once
// A piece of behaviour or data on a GameObject. The engine calls its lifecycle hooks:
// OnCreate once (when its object is first active), OnEnable/OnDisable as it starts and stops
// running, OnStart before the first OnFrame it sees, OnFrame and OnLateFrame each frame while
// it runs, OnDestroy once when destroyed after OnCreate. Contact hooks come from physics.

#include <cstddef>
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

// Declares a component type: its registry name, its type key, a factory for clones, its
// renewal for the engine's recycling of clones (below) and which per-frame and contact hooks
// it overrides (decided at compile time: a component whose type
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
    std::size_t SizeOfType() const override {                                                     \
        return sizeof(Type);                                                                      \
    }                                                                                             \
    bool CanRenew() const override {                                                              \
        return ::engine::Component::Renewable<Type>();                                            \
    }                                                                                             \
    bool RenewFrom(const ::engine::Component& blank) override {                                   \
        return ::engine::Component::RenewAs<Type>(*this, blank);                                  \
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
    // Bytes of the concrete type (field copies address the fields by their offset).
    virtual std::size_t SizeOfType() const = 0;
    // Renewal, for a clone the engine takes back and hands out again (CloneRecycler): puts
    // this component's own state back as a new one of its type has it, keeping the room its
    // containers grew, from `blank` (a new, never attached one of the same type). A type
    // copies every member from the blank (its implicit copy assignment; the engine's
    // bookkeeping in Object and Component is not copied), or, when it cannot be copied or
    // must keep more, defines `void RenewState()` doing it itself. False (CanRenew() false)
    // when the type can do neither: its clones are freed and made anew.
    virtual bool CanRenew() const = 0;
    virtual bool RenewFrom(const Component& blank) = 0;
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
    // Copies nothing of the engine's bookkeeping (owner, flags, list slots): see RenewFrom.
    Component& operator=(const Component& other) {  // NOLINT(bugprone-unhandled-self-assignment)
        Object::operator=(other);
        return *this;
    }

    template <class Type>
    static constexpr bool Renewable() {
        return requires(Type & t) {
            t.RenewState();
        }
        || std::is_copy_assignable_v<Type>;
    }
    template <class Type>
    static bool RenewAs(Type& self, const Component& blank) {
        if constexpr (requires(Type & t) { t.RenewState(); }) {
            (void)blank;
            self.RenewState();
            return true;
        } else if constexpr (std::is_copy_assignable_v<Type>) {
            self = static_cast<const Type&>(blank);
            return true;
        } else {
            (void)self;
            (void)blank;
            return false;
        }
    }

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend class SceneFileLoader;
    friend class CloneRecycler;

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
