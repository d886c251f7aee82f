// The C library's single-precision trigonometry replaced by engine's (Trig.h) for the whole
// program: game and engine code, glm, and the physics and navigation libraries linked with it
// (the desktop program exports these, so Debian's shared libraries bind to them too). With
// them a seeded run gives the same bits on the desktop and in the browser. No system header
// here: the C library's declarations of these names would clash with the definitions.

#include "platform/core/Trig.h"

extern "C" {

float sinf(float x) {
    return engine::Sin(x);
}

float cosf(float x) {
    return engine::Cos(x);
}

float tanf(float x) {
    return engine::Tan(x);
}

// The compilers fuse sinf and cosf of one value into a sincosf call.
void sincosf(float x, float* sin, float* cos) {
    engine::SinCos(x, *sin, *cos);
}

float asinf(float x) {
    return engine::Asin(x);
}

float acosf(float x) {
    return engine::Acos(x);
}

float atanf(float x) {
    return engine::Atan(x);
}

float atan2f(float y, float x) {
    return engine::Atan2(y, x);
}
}
