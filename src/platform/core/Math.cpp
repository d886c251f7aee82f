/*
 * Builds and takes apart rotations, with degrees at the interface and radians inside. FromEuler
 * and ToEuler share the order Y * X * Z, so a change to one needs the same change in the other.
 * Input too short to give a direction gets a fixed result, identity or zero, instead of a division
 * by almost nothing.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, Vec3 axis) {
    const float len = glm::length(axis);
    if (len < 1e-8f) {
        return Identity();
    }
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat FromEuler(Vec3 degrees) {
    // Y * X * Z about the world axes, multiplied out: three half-angle sine/cosine pairs.
    const float hx = degrees.x * kDeg2Rad * 0.5f;
    const float hy = degrees.y * kDeg2Rad * 0.5f;
    const float hz = degrees.z * kDeg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // `Quat` takes w first. For degrees (0, 90, 0), sy and cy are 0.707, cx and cz are 1, and the
    // rest are 0, giving w = y = 0.707.
    return Quat(cy * cx * cz + sy * sx * sz,   // w
                cy * sx * cz + sy * cx * sz,   // x
                sy * cx * cz - cy * sx * sz,   // y
                cy * cx * sz - sy * sx * cz);  // z
}

Vec3 ToEuler(Quat q) {
    // Inverse of Y * X * Z: read the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near x = 90 or -90 degrees (past about 89.2) the Y and Z turns share one axis and can't be
    // told apart, so the other branch fixes z at 0 and gives the whole turn to y.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0.0f) {
            r += 360.0f;
        }
        // A tiny negative angle such as -1e-6 plus 360 rounds to exactly 360 in a float; this
        // brings it back to 0 and keeps the range half-open.
        if (r >= 360.0f) {
            r -= 360.0f;
        }
        return r;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-8f) {
        return Identity();
    }
    const Vec3 z = forward / len;
    // The operand order sets the handedness: up (0, 1, 0) with z (0, 0, 1) gives x = (1, 0, 0), so
    // looking along Z is identity.
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular.
        x = glm::cross(std::abs(z.y) < 0.99f ? Up() : Right(), z);
    }
    // `up` may be slanted or of any length, so x needs scaling; y is then a unit vector already,
    // as z and x are perpendicular units.
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Slerp(Quat a, Quat b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Inverse(Quat q) {
    return glm::inverse(q);
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain. Rotations 90 degrees apart have a dot of 0.707, whose acos
    // is 45 degrees, doubled below.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float Angle(Vec3 a, Vec3 b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) {
        return 0.0f;
    }
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0.0f);
}

}  // namespace engine
