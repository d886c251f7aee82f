/*
 * Maps scene names to builder functions: registering a name again replaces its builder, and an
 * unknown name yields nullptr.
 */
#include "platform/core/SceneRegistry.h"

namespace engine {

void SceneRegistry::Register(const std::string& name, Builder builder) {
    builders[name] = std::move(builder);
}

const SceneRegistry::Builder* SceneRegistry::FindBuilder(const std::string& name) const {
    auto it = builders.find(name);
    return it == builders.end() ? nullptr : &it->second;
}

}  // namespace engine
