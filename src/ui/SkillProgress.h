#pragma once
// The cooldown of a skill button, a plain record the button owns: time gathered since the
// last use against the cold time. A new record starts ready (2 s gathered of 2 s); a scene
// cold time replaces only `coldTime`, so with 30 s the button starts one fifteenth full.

#include "platform/core/Reflection.h"

class SkillProgress {
  public:
    void Reflect(engine::FieldVisitor& v);

    void Reset() { progress = 0.0f; }
    bool IsReady() const { return coldTime <= progress; }
    void Step(float time) { progress += time; }
    // progress / coldTime within [0, 1].
    float Progress() const;

    float coldTime = 2.0f;  // seconds

  private:
    float progress = 2.0f;  // seconds since the last Reset; keeps growing once ready
};
