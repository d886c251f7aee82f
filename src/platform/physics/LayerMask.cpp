/*
 * Turns layer names into masks or error text through the project settings; the overloads without
 * arguments take those settings from the current engine and forward to the others.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Engine.h"

namespace engine {

std::uint32_t LayerMask::Value(const ProjectSettings& settings) const {
    return settings.GetMask(layers);
}

std::uint32_t LayerMask::Value() const {
    Engine* engine = Engine::Current();
    return engine == nullptr ? 0u : Value(engine->settings());
}

std::string LayerMask::Check(const ProjectSettings& settings) const {
    for (const std::string& name : layers) {
        if (settings.NameToLayer(name) < 0) {
            return "unknown layer \"" + name + "\"";
        }
    }
    return {};
}

// With no engine the names go unchecked, and the empty result reads the same as success.
std::string LayerMask::Check() const {
    Engine* engine = Engine::Current();
    return engine == nullptr ? std::string() : Check(engine->settings());
}

}  // namespace engine
