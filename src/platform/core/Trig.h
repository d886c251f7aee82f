#pragma once
// The simulation's trigonometry, the same bits on every build: the desktop's and the browser's
// C libraries round sin, cos, tan, atan2, asin and acos differently, so a seeded run (or a
// recording) would part between them. These evaluate in double precision with only the
// operations IEEE 754 rounds exactly (+, -, *, /, sqrt) and round once to float.
// Accuracy: within one float ulp of the true value for |x| up to 1e5 (sin, cos, tan); the
// special cases (NaN, infinities, signed zeros) follow the C library's.
// The program's own sinf, cosf, tanf, sincosf, asinf, acosf, atanf and atan2f are these too
// (TrigLibm.cpp), so the libraries linked with it (physics, navigation, glm) share them.

namespace engine {

float Sin(float x);
float Cos(float x);
float Tan(float x);
void SinCos(float x, float& sin, float& cos);
float Asin(float x);
float Acos(float x);
float Atan(float x);
float Atan2(float y, float x);

}  // namespace engine
