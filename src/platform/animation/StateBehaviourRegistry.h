#pragma once
// State behaviour types by name, per engine, so controller files can name them; the game
// registers its behaviours here before it loads a scene. Creating the registry also gives
// the engine's resources their AnimatorController loader, which checks behaviour names
// against this registry when a controller file loads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Engine.h"

namespace engine {

class StateBehaviourRegistry : public EngineExtension {
  public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    explicit StateBehaviourRegistry(Engine& engine);

    static StateBehaviourRegistry& Of(Engine& engine) {
        return engine.Extension<StateBehaviourRegistry>();
    }

    template <class T>
    void Register() {
        Register(std::string(T::StaticTypeName()), [] { return std::make_unique<T>(); });
    }
    // A second registration of a name replaces the first.
    void Register(const std::string& typeName, Factory factory);
    // nullptr for an unknown name.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName) const;
    const Factory* Find(std::string_view typeName) const;
    bool Has(std::string_view typeName) const;
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Factory, std::less<>> factories;
};

}  // namespace engine
