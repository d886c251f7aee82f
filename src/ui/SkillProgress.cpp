#include "ui/SkillProgress.h"

#include <algorithm>

// The field types of the scene data live with the object model.
#include "platform/core/GameObject.h"

void SkillProgress::Reflect(engine::FieldVisitor& v) {
    v("coldTime", coldTime, {.min = 0});
}

float SkillProgress::Progress() const {
    return std::clamp(progress / coldTime, 0.0f, 1.0f);
}
