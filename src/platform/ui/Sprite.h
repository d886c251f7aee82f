#pragma once
// An image for UI widgets, loaded from a PNG resource: RGBA pixels (bottom row first) and
// the part of the texture it covers (uMin, vMin, uMax, vMax).

#include <cstdint>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace engine {

class Resources;

class Sprite : public Asset {
  public:
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    Vec4 outerUv{0.0f, 0.0f, 1.0f, 1.0f};
};

// Registers the Sprite loader (.png); a missing or unreadable image is one error line naming
// the path, and the field stays empty.
void RegisterUiAssets(Resources& resources);

}  // namespace engine
