#pragma once
// The configuration tables the registry loads, one value per table; the registry keys its
// tables by them.

#include <cstdint>

namespace Quorvel {

enum EnumConfigGenre : std::int32_t {
    ENUM_CONFIG_SOUND = 0,
    ENUM_CONFIG_COUNT = 1,
};

}  // namespace Quorvel
