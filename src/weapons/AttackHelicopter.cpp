#include "weapons/AttackHelicopter.h"

std::int32_t AttackHelicopter::callCount = 0;

void AttackHelicopter::Reflect(engine::FieldVisitor& v) {
    v("speed", speed, {.min = 0});
    v("rotateSpeed", rotateSpeed);
    v("flyHeight", flyHeight);
    v("enableSound", enableSound);
    v("sound", sound);
    v("weaponList", weaponList);
}

void AttackHelicopter::OnCreate() {}
void AttackHelicopter::OnEnable() {}
void AttackHelicopter::OnDisable() {}
void AttackHelicopter::OnFrame() {}
void AttackHelicopter::InAttackState() {}
void AttackHelicopter::InWaittingState() {}
void AttackHelicopter::Shoot() {}
void AttackHelicopter::OnCallAirForce(const Quorvel::MessageObject*) {}
void AttackHelicopter::OnExitAirForce(const Quorvel::MessageObject*) {}
void AttackHelicopter::InitWaittingPosition() {}
void AttackHelicopter::CalculateAttackPosition() {}
void AttackHelicopter::CalculateWaittingPosition() {}
bool AttackHelicopter::IsNearDestination() const {
    return false;
}
void AttackHelicopter::MoveToAttackPosition() {}
void AttackHelicopter::MoveToWaittingPosition() {}
