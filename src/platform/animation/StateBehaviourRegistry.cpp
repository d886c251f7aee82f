/*
 * Maps type names to factories and builds state behaviours from them. The constructor ties
 * controller loading to the same map, so lookups during a load see whatever is registered by then.
 */
#include "platform/animation/StateBehaviourRegistry.h"

#include "platform/animation/AnimatorControllerLoader.h"

namespace engine {

StateBehaviourRegistry::StateBehaviourRegistry(Engine& engine) {
    // The loader captures `this`, so the registry must still exist whenever a controller is
    // loaded.
    engine.resources().RegisterLoader<AnimatorController>(
        [this](Resources& resources, const std::string& path) {
            return AnimatorControllerLoader::Load(resources, *this, path);
        });
}

void StateBehaviourRegistry::Register(const std::string& typeName, Factory factory) {
    factories[typeName] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(
    std::string_view typeName) const {
    const Factory* factory = Find(typeName);
    return factory == nullptr ? nullptr : (*factory)();
}

// The pointer leads into the map and survives later registrations of other names; registering the
// same name again changes the factory behind it.
const StateBehaviourRegistry::Factory* StateBehaviourRegistry::Find(
    std::string_view typeName) const {
    auto it = factories.find(typeName);
    return it == factories.end() ? nullptr : &it->second;
}

bool StateBehaviourRegistry::Has(std::string_view typeName) const {
    return factories.find(typeName) != factories.end();
}

// Names come out sorted, in the map's key order.
std::vector<std::string> StateBehaviourRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
