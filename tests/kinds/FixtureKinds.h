#pragma once
// The extra kinds of this test binary's tables (FixtureKinds.cpp).

#include "world/GameEnums.h"

namespace nftest {

inline constexpr auto kRunner = static_cast<enemy_type>(4);
inline constexpr auto kCarbine = static_cast<weapon_type>(4);

}  // namespace nftest
