/*
 * Converts shadow qualities to and from their file names, using the position in
 * kShadowQualityNames as the enum value.
 */
#include "platform/render/ShadowQuality.h"

#include <cstddef>

namespace engine {

std::string_view ShadowQualityName(ShadowQuality quality) {
    const auto index = static_cast<std::size_t>(quality);
    // A value outside the enum reads as "high" instead of indexing past the array.
    return index < kShadowQualityNames.size() ? kShadowQualityNames[index] : "high";
}

std::optional<ShadowQuality> ShadowQualityFromName(std::string_view name) {
    for (std::size_t i = 0; i < kShadowQualityNames.size(); ++i) {
        if (name == kShadowQualityNames[i]) {
            return static_cast<ShadowQuality>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
