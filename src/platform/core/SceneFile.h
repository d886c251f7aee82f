#pragma once
// Reads scene and template files (JSON) into a Scene's storage using each component's field
// list. Errors name the file and the JSON path (or line and column) and the reason, e.g.
//     scenes/GameScene.json: /objects/3/components/1/moveSpeed: expected a number
//
// Format: {"objects": [{"id": 1, "name": "Player", "tag": "Player", "layer": "Default",
//   "active": true, "parent": 0, "position": [x,y,z], "rotation": [ex,ey,ez] or [x,y,z,w],
//   "scale": [x,y,z], "components": [{"type": "Character", "enabled": true, <fields>}]},
//   {"id": 2, "template": "prefabs/Zombie", "parent": 1, ... overrides}]}
// A reference field holds an object id, null, or {"template": "prefabs/Name"}.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Asset.h"

namespace engine {

class Engine;
class Scene;
class GameObject;
class Resources;
class ComponentRegistry;
class ProjectSettings;

class SceneLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SceneLoadContext {
    Resources& resources;
    const ComponentRegistry& registry;
    const ProjectSettings& settings;
};

class SceneFile {
  public:
    // Builds the objects of `text` (the contents of `fileName`) into `scene`. On error
    // throws SceneLoadError and leaves `scene` holding nothing from this file.
    static void LoadInto(Scene& scene, const std::string& fileName, const std::string& text,
                         const SceneLoadContext& context);
    // Loads the asset file `path` (e.g. "scenes/Sandbox.json") into `scene`.
    static void LoadFile(Scene& scene, const std::string& path, const SceneLoadContext& context);
    // Loads the template at `path` ("prefabs/Zombie", extension optional); nullptr when
    // there is no such file, SceneLoadError when it is malformed.
    static std::shared_ptr<class Prefab> LoadPrefab(const std::string& path,
                                                    const SceneLoadContext& context);
};

// A template (prefab): a hidden hierarchy loaded from prefabs/NAME.json and cloned by
// Engine::Instantiate. Its root is the file's one object without a parent.
class Prefab : public Asset {
  public:
    Prefab();
    ~Prefab() override;
    GameObject& root() const { return *rootObject; }
    Scene& storage() const { return *store; }

  private:
    friend class SceneFile;
    friend class Engine;
    std::unique_ptr<Scene> store;
    GameObject* rootObject = nullptr;
};

}  // namespace engine
