#pragma once
// Small helpers shared by the collider classes: number formatting for load errors and the
// capsule size check.

#include <string>

#include "platform/core/Math.h"

namespace engine {

std::string FormatFloat(float v);
std::string FormatVec3(Vec3 v);
// Empty when radius > 0 and height >= 2 * radius; otherwise the error after `prefix`.
std::string ValidateCapsule(const std::string& prefix, float radius, float height);

}  // namespace engine
