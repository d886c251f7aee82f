#pragma once
// A scene object: name, tag, physics layer, own active flag, a Transform and its components.
// Objects belong to a Scene (a live scene, or a template's hidden storage) which owns them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;

    const std::string& tag() const { return tagName; }
    // Tags must be listed in the project settings; an unknown tag is a programmer error.
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tagName == tag; }
    int layer() const { return layerIndex; }
    void SetLayer(int layer);

    // A cache hint for reading the layer and the transform soon.
    void PrefetchPlacement() const {
        __builtin_prefetch(&layerIndex, 0);
        xform.PrefetchForRead();
    }
    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    // Immediate; cascades OnEnable / OnDisable through the hierarchy.
    void SetActive(bool value);

    Scene& scene() const { return *owningScene; }
    // The running engine, or nullptr for objects in a template's storage.
    Engine* engine() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponent(std::move(component));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    // Whether any running component of this object overrides a contact hook: contact delivery
    // passes over the others (a zombie's dozen components hear none of a horde's stays).
    bool HearsContacts() const { return contactListeners > 0; }

    // The first live component that is a T. A final T is found by its type key alone: a
    // zombie's dozen components are compared, not cast, on every look-up of a horde.
    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            const void* key = TypeKeyOf<T>();
            for (std::size_t i = 0; i < componentKeys.size(); ++i) {
                if (componentKeys[i] == key && !componentList[i]->IsDestroying()) {
                    return static_cast<T*>(componentList[i].get());
                }
            }
        } else {
            for (const auto& c : componentList) {
                if (auto* typed = dynamic_cast<T*>(c.get());
                    typed != nullptr && !c->IsDestroying()) {
                    return typed;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : componentList) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->IsDestroying()) {
                out.push_back(typed);
            }
        }
        return out;
    }
    // Calls fn(T&) for each live component of type T, in order, without building a list; a
    // final T is found by its type key, as in GetComponent.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        if constexpr (std::is_final_v<T>) {
            const void* key = TypeKeyOf<T>();
            for (std::size_t i = 0; i < componentKeys.size(); ++i) {
                if (componentKeys[i] == key && !componentList[i]->IsDestroying()) {
                    fn(*static_cast<T*>(componentList[i].get()));
                }
            }
        } else {
            for (const auto& c : componentList) {
                if (auto* typed = dynamic_cast<T*>(c.get());
                    typed != nullptr && !c->IsDestroying()) {
                    fn(*typed);
                }
            }
        }
    }
    // This object, then its parents, nearest first.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &xform; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (Transform* child : xform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    // Calls fn(T&) for each live T on this object and its descendants, depth first, as
    // GetComponentsInChildren lists them, without building the list.
    template <class T, class Fn>
    void ForEachComponentInChildren(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInTree) {
            return;
        }
        ForEachComponent<T>(fn);
        for (Transform* child : xform.children()) {
            child->gameObject().ForEachComponentInChildren<T>(includeInactive, fn);
        }
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class SceneFileLoader;
    friend class CloneRecycler;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInTree) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            out.push_back(c);
        }
        for (Transform* child : xform.children()) {
            child->gameObject().CollectInChildren(out, includeInactive);
        }
    }
    // Recomputes activeInHierarchy below a change and runs the enable/disable cascade.
    void RefreshActiveInHierarchy();
    // Takes a destroyed component off the lists (the engine's destruction pass).
    void EraseComponent(const Component* component);

    std::string tagName = "Untagged";
    int tagSlot = -1;  // place in the scene's list of objects with this tag
    // Read by every pass over many objects: kept next to the transform's own hot fields.
    Scene* owningScene;
    int layerIndex = 0;
    bool activeFlag = true;
    bool activeInTree = false;
    bool collectedForDestroy = false;  // taken into the destruction pass that frees it
    // In the destruction pass, part of a clone the CloneRecycler parks (its root, or below).
    static constexpr std::uint8_t kParkingNode = 1;
    static constexpr std::uint8_t kParkingRoot = 2;
    std::uint8_t parking = 0;
    int recycleShape = -1;  // a clone root the CloneRecycler may park: its template's shape
    Transform xform;
    std::vector<std::unique_ptr<Component>> componentList;
    // The components' type keys side by side, in the same order: a look-up for a final type
    // reads one short list instead of every component.
    std::vector<const void*> componentKeys;
    int contactListeners = 0;  // running components with Component::HearsContacts()
    int sceneIndex = -1;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine

#include "platform/core/FieldTypes.h"
