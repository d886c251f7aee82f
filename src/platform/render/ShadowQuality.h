#pragma once
// How the renderer draws shadows: Off (none), Low (the directional light only, a 1024 map,
// 2x2 filtered taps) or High (a 2048 directional map and a 1024 map for the brightest spot
// light, 3x3 filtered taps). Named "off", "low" and "high" in the settings file and on the
// bench's command line.

#include <array>
#include <optional>
#include <string_view>

namespace engine {

enum class ShadowQuality { Off, Low, High };

// The qualities' names as files write them, in the enum's order.
inline constexpr std::array<std::string_view, 3> kShadowQualityNames = {"off", "low", "high"};

// The name of a quality, as written in files.
std::string_view ShadowQualityName(ShadowQuality quality);
// The quality of that name, or nullopt for any other text (names are lower case).
std::optional<ShadowQuality> ShadowQualityFromName(std::string_view name);

}  // namespace engine
