/*
 * Turns numbers into text for load errors and checks capsule sizes, reporting a failure as a
 * message.
 */
#include "platform/physics/ColliderMath.h"

#include <sstream>

namespace engine {

std::string FormatFloat(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string FormatVec3(Vec3 v) {
    return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

std::string ValidateCapsule(const std::string& prefix, float radius, float height) {
    // Negated so that NaN, which fails every comparison, is rejected too.
    if (!(radius > 0.0f)) {
        return prefix + "radius must be greater than 0, got " + FormatFloat(radius);
    }
    // Equality passes: radius 0.5 with height 1 is valid.
    if (!(height >= 2.0f * radius)) {
        return prefix + "height " + FormatFloat(height) + " is shorter than the diameter " +
               FormatFloat(2.0f * radius);
    }
    return {};
}

}  // namespace engine
