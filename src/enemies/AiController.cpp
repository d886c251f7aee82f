#include "enemies/AiController.h"

void AiController::Reflect(engine::FieldVisitor& v) {
    v("blood", blood);
}

void AiController::OnAttackedByBullet() {
    blood -= 20.0f;
    curActionType = blood > 0.0f ? ai_action_type_damage : ai_action_type_death;
}
