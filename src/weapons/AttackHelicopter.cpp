/*
 * Flies an air-support mission as a two-state machine stepped by OnFrame. A call message leads,
 * after a delay, to StartMission, which sets the state, the spin budget in leftAngle and both
 * points. The attack state then glides, spins and hands over to the waiting state, where the
 * helicopter departs and goes idle. IsNearDestination picks its point and radius by state, so a
 * change of state needs its matching point computed before the next frame.
 */
#include "weapons/AttackHelicopter.h"

#include <string>

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "player/Character.h"
#include "world/GameWorld.h"

namespace {

constexpr float kFirstDelay = 0.01f;         // for an even call count
constexpr float kSecondDelay = 1.0f;         // for an odd one
constexpr float kAttackNearSqr = 0.1f;       // squared distance that counts as over the target
constexpr float kWaittingNearSqr = 1600.0f;  // 40 units
// Must exceed the 40-unit arrival radius, or leaving would end on its first frame. With 60 the
// helicopter covers about 20 units, roughly 4 s at speed 1, since the gap shrinks by about a tenth
// per second.
constexpr float kLeaveDistance = 60.0f;      // straight ahead of the facing when leaving
constexpr float kLeaveRateFactor = 0.1f;     // leaving glides at a tenth of the approach rate
constexpr float kRotorVolume = 0.2f;

// A random coordinate 10 to 59 units from the origin, on either side.
float RandomEntryCoordinate(engine::Random& random) {
    // The upper bound is excluded, so 100 of the values are negative and 100 are 0 to 99: both
    // sides are equally likely.
    const float sign = random.Range(-100, 100) >= 0 ? 1.0f : -1.0f;
    return sign * static_cast<float>(random.Range(10, 60));
}

}  // namespace

std::int32_t AttackHelicopter::callCount = 0;

void AttackHelicopter::Reflect(engine::FieldVisitor& v) {
    v("speed", speed, {.min = 0});
    v("rotateSpeed", rotateSpeed);
    v("flyHeight", flyHeight);
    v("enableSound", enableSound);
    v("sound", sound);
    v("weaponList", weaponList);
}

void AttackHelicopter::OnCreate() {
    // Puts the helicopter exactly on its waiting point, so its first waiting frame counts as
    // arrived and clears enableSound, which starts out true.
    InitWaittingPosition();
}

void AttackHelicopter::OnEnable() {
    Quorvel::MessageCenter::AddMessageObserver(
        gameObject(), NotificationDef::NOTIFICATION_ON_CALL_AIR_FORCE,
        [this](const Quorvel::MessageObject* data) { OnCallAirForce(data); });
    Quorvel::MessageCenter::AddMessageObserver(
        gameObject(), NotificationDef::NOTIFICATION_ON_EXIT_AIR_FORCE,
        [this](const Quorvel::MessageObject* data) { OnExitAirForce(data); });
}

void AttackHelicopter::OnDisable() {
    Quorvel::MessageCenter::RemoveAllObservers(gameObject());
}

void AttackHelicopter::OnFrame() {
    if (state == attack_helicopter_state_attack) {
        InAttackState();
    } else {
        InWaittingState();
    }
    if (engine::AudioSource* rotor = sound.Get()) {
        rotor->volume = enableSound ? kRotorVolume : 0.0f;
    }
}

void AttackHelicopter::InAttackState() {
    if (!IsNearDestination()) {
        MoveToAttackPosition();
    } else if (leftAngle > 0.0f) {
        if (missionPhase == MissionPhase::enter) {
            missionPhase = MissionPhase::spin;
            EmitTrace("spin");
        }
        transform().Rotate(engine::Up(), rotateSpeed, engine::Space::World);
        // Counted per frame: 360 degrees at 2 per frame take 180 frames. rotateSpeed has to be
        // above 0 for leftAngle to run out.
        leftAngle -= rotateSpeed;
    } else {
        state = attack_helicopter_state_waitting;
        // Replaces the entry point stored by StartMission; otherwise the helicopter would head
        // back there, or count as gone at once when within 40 units of it.
        CalculateWaittingPosition();
        missionPhase = MissionPhase::leave;
        EmitTrace("leave");
    }
    Shoot();
}

void AttackHelicopter::InWaittingState() {
    if (!IsNearDestination()) {
        MoveToWaittingPosition();
        Shoot();
        return;
    }
    enableSound = false;
    if (missionPhase != MissionPhase::none) {
        missionPhase = MissionPhase::none;
        EmitTrace("gone");
    }
}

void AttackHelicopter::Shoot() {
    if (weaponList.empty()) {
        return;
    }
    const int count = static_cast<int>(weaponList.size());
    const int index = engine().random().Range(0, count - 1);
    if (Weapon* gun = weaponList[static_cast<std::size_t>(index)].Get()) {
        gun->Shoot();
    }
}

void AttackHelicopter::OnCallAirForce(const Quorvel::MessageObject*) {
    // The counter is shared, so two helicopters hearing the first call read 0 and 1 and start
    // after 0.01 s and 1 s, one behind the other.
    const std::int32_t read = callCount++;
    const float delay = read % 2 == 0 ? kFirstDelay : kSecondDelay;
    // A weak reference: a helicopter destroyed before the delay runs out is left alone.
    Utils::Instance().PerformFunctionWithDelay(
        engine(),
        [self = engine::Ref<AttackHelicopter>(this)] {
            if (AttackHelicopter* helicopter = self.Get()) {
                helicopter->StartMission();
            }
        },
        delay);
}

// Breaks off the spin or approach; what remains in leftAngle is overwritten by the next
// StartMission. During a mission enableSound stays true until InWaittingState finds the helicopter
// far enough out.
void AttackHelicopter::OnExitAirForce(const Quorvel::MessageObject*) {
    state = attack_helicopter_state_waitting;
    CalculateWaittingPosition();
    if (missionPhase != MissionPhase::none) {
        missionPhase = MissionPhase::leave;
        EmitTrace("leave");
    }
}

void AttackHelicopter::StartMission() {
    state = attack_helicopter_state_attack;
    // 360 to 719 degrees, from one turn to just under two.
    leftAngle = static_cast<float>(engine().random().Range(360, 720));
    InitWaittingPosition();
    CalculateAttackPosition();
    enableSound = true;
    missionPhase = MissionPhase::enter;
    EmitTrace("enter");
}

void AttackHelicopter::InitWaittingPosition() {
    engine::Random& random = engine().random();
    // Drawn in separate statements because C++ leaves the order of argument evaluation open, and a
    // seeded run must give x and z the same draws.
    const float x = RandomEntryCoordinate(random);
    const float z = RandomEntryCoordinate(random);
    waittingPos = engine::Vec3(x, flyHeight, z);
    transform().SetPosition(waittingPos);
}

void AttackHelicopter::CalculateAttackPosition() {
    const GameWorld* world = GameWorld::Instance();
    const Character* player = world != nullptr ? world->player.Get() : nullptr;
    // Without a player attackPos keeps its last value.
    if (player == nullptr) {
        return;
    }
    const engine::Vec3 p = player->transform().position();
    attackPos = engine::Vec3(p.x, flyHeight, p.z);
}

void AttackHelicopter::CalculateWaittingPosition() {
    waittingPos = transform().position() + transform().forward() * kLeaveDistance;
}

bool AttackHelicopter::IsNearDestination() const {
    const engine::Vec3 position = transform().position();
    if (state == attack_helicopter_state_attack) {
        return engine::SqrMagnitude(attackPos - position) < kAttackNearSqr;
    }
    return engine::SqrMagnitude(waittingPos - position) < kWaittingNearSqr;
}

void AttackHelicopter::MoveToAttackPosition() {
    // Covers a fraction of the remaining gap, so the glide slows as it nears: at 0.02 s and speed
    // 1, a 50-unit gap closes by 1 unit, a 5-unit gap by 0.1. The clamp prevents overshoot on a
    // long frame.
    const float t = engine::Clamp01(engine().time().deltaTime * speed);
    const engine::Vec3 position = transform().position();
    transform().SetPosition(position + (attackPos - position) * t);
    transform().LookAt(attackPos);
}

void AttackHelicopter::MoveToWaittingPosition() {
    const float t = engine::Clamp01(engine().time().deltaTime * speed * kLeaveRateFactor);
    const engine::Vec3 position = transform().position();
    transform().SetPosition(position + (waittingPos - position) * t);
}

void AttackHelicopter::EmitTrace(const char* phase) const {
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit(engine::TraceRecord{"helicopter"}.Add("phase", std::string(phase)));
    }
}
