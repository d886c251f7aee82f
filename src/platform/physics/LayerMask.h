#pragma once
// A set of physics layers in scene data, written as names ("layers": ["Obstacle", "Wall"])
// and turned into a bit mask against the project settings. Components holding one call
// Check from Validate so that an unknown name refuses the scene.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace engine {

class ProjectSettings;

struct LayerMask {
    void Reflect(FieldVisitor& v) { v("layers", layers); }
    // The bit mask; throws std::invalid_argument naming an unknown layer.
    std::uint32_t Value(const ProjectSettings& settings) const;
    // The mask against the running engine's settings, 0 before there is one.
    std::uint32_t Value() const;
    // Empty when every name is a layer, else "unknown layer "X"".
    std::string Check(const ProjectSettings& settings) const;
    std::string Check() const;

    std::vector<std::string> layers;
};

}  // namespace engine
