#pragma once
// Vector and rotation types of the engine, and the few conversions game code needs.
// World axes: X right, Y up, Z forward; a positive rotation about Y turns forward toward right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 Forward() {
    return {0.0f, 0.0f, 1.0f};
}
inline Vec3 Right() {
    return {1.0f, 0.0f, 0.0f};
}
inline Vec3 Up() {
    return {0.0f, 1.0f, 0.0f};
}
inline Quat Identity() {
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

// Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat AngleAxis(float degrees, Vec3 axis);
// Euler angles in degrees, applied about Z, then X, then Y.
Quat FromEuler(Vec3 degrees);
// Euler angles in degrees in [0, 360), the inverse of FromEuler.
Vec3 ToEuler(Quat q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives identity.
Quat LookRotation(Vec3 forward, Vec3 up = Up());
// Spherical blend from a to b by t in [0, 1].
Quat Slerp(Quat a, Quat b, float t);
// The rotation that undoes q.
Quat Inverse(Quat q);
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);
// Angle in degrees between two vectors, in [0, 180]; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);

// Small enough to be inlined where the horde's moves and contacts call them per pair.
inline float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float Dot(Vec3 a, Vec3 b) {
    return glm::dot(a, b);
}
inline float Dot(Vec2 a, Vec2 b) {
    return glm::dot(a, b);
}
inline float SqrMagnitude(Vec3 v) {
    return glm::dot(v, v);
}
inline float Magnitude(Vec3 v) {
    return glm::length(v);
}
// Unit vector along v, or zero when v is (nearly) zero.
Vec3 Normalized(Vec3 v);

}  // namespace engine
