#pragma once
// Frame timing as game code reads it: scaled delta, time since start, time scale, fixed step.

namespace engine {

struct Time {
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // wall or fixed seconds of this frame before scaling
    float time = 0.0f;               // scaled seconds since the engine started (timeAsDouble)
    float unscaledTime = 0.0f;       // (unscaledTimeAsDouble)
    float timeScale = 1.0f;          // [>= 0]; 0 pauses scaled time
    float fixedDeltaTime = 0.02f;    // physics step, seconds
    float maximumDeltaTime = 0.25f;  // a longer frame is clamped to this (no spiral after a hitch)
    int frameCount = 0;              // frames completed before this one
    int targetFrameRate = -1;        // requested frame rate; -1 means the platform default
    // The clocks are summed in double, so hours of frames do not drift; the floats above are
    // their rounding.
    double timeAsDouble = 0.0;
    double unscaledTimeAsDouble = 0.0;
};

}  // namespace engine
