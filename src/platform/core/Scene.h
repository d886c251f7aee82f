#pragma once
// Owner of a set of GameObjects: the running scene, a scene being built by the loader, or a
// template's hidden storage. Objects of a scene without an engine never run.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class Engine;

class Scene {
  public:
    // `engine` is nullptr for storage that never runs (templates, scenes still being built).
    Scene(std::string name, Engine* engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    Engine* engine() const { return live ? owner : nullptr; }
    bool IsLive() const { return live; }

    // A new active object with no components, at the root or under `parent`.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objectList; }
    std::vector<GameObject*> RootObjects() const;

    // Every object carrying the tag, active or not; empty for a tag nobody carries. Kept up
    // to date as objects are tagged, created and freed, so tag lookups never scan the scene.
    const std::vector<GameObject*>& ObjectsWithTag(std::string_view tag) const;
    // First object, active in the hierarchy, carrying the tag; nullptr if none.
    GameObject* FindWithTag(std::string_view tag) const;
    // Room for `count` objects with `tag` at once, made now (before a horde is tagged).
    void ReserveTagged(std::string_view tag, std::size_t count);
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    // First object, active in the hierarchy, of that name; nullptr if none.
    GameObject* Find(std::string_view name) const;
    // First component of type T on an object active in the hierarchy.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objectList) {
            if (object->activeInHierarchy() && !object->IsDestroying()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneFileLoader;
    friend class SceneFile;
    friend class CloneRecycler;

    // Frees an object (not its children) without lifecycle calls.
    void Remove(GameObject& object);
    // Takes an object out as Remove does, keeping its children (and, unless `detach`, its
    // parent), and hands it over unfreed (the CloneRecycler parks it).
    std::unique_ptr<GameObject> Release(GameObject& object, bool detach);
    // Puts a released object back at the end of the scene's order, with `tag`, as a new
    // object is placed.
    void Adopt(std::unique_ptr<GameObject> object, std::string_view tag);
    // A new object with its own active flag off, outside any hierarchy; for cloning.
    GameObject& CreateDetached(std::string name);
    // Gives the object a tag, keeping the tag index right.
    void Retag(GameObject& object, std::string_view tag);
    void Unindex(GameObject& object);

    std::string sceneName;
    Engine* owner;
    bool live = false;
    std::vector<std::unique_ptr<GameObject>> objectList;
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagIndex;
};

}  // namespace engine
