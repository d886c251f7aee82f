/*
 * Stretches the sight by moving only the line's second point, first giving the line two points if
 * it has fewer.
 */
#include "weapons/WeaponLazerLine.h"

void WeaponLazerLine::Reflect(engine::FieldVisitor& v) {
    v("lineRender", lineRender);
}

void WeaponLazerLine::SetLength(float length) {
    engine::LineRenderer* line = lineRender.Get();
    if (line == nullptr) {
        return;
    }
    if (line->positionCount() < 2) {
        line->SetPositionCount(2);
    }
    line->SetPosition(1, engine::Forward() * length);
}
