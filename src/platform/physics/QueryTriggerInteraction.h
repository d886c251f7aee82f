#pragma once

#include <cstdint>

namespace engine {

// Whether a query sees trigger colliders: the world's `queriesHitTriggers`, never, or always.
enum class QueryTriggerInteraction : std::int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
