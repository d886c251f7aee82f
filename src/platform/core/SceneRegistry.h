#pragma once
// Scenes by name: a JSON file assets/scenes/NAME.json, or a scene built by code (tests, tools).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneRegistry {
  public:
    using Builder = std::function<void(Scene& scene)>;

    // A scene built by code; wins over a file of the same name.
    void Register(const std::string& name, Builder builder);
    const Builder* FindBuilder(const std::string& name) const;
    // Asset path of the file that holds the scene of that name.
    static std::string FilePath(const std::string& name) { return "scenes/" + name + ".json"; }

  private:
    std::map<std::string, Builder> builders;
};

}  // namespace engine
