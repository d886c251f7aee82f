#pragma once
// Air support the player calls with the skill button: it waits off the arena, silent; on
// "NOTIFICATION_ON_CALL_AIR_FORCE" it jumps to a random entry point, glides to the point above
// the player's call-time position, spins there firing its guns, then flies off and falls
// silent again. `enableSound` is the mission flag (rotor audible, helicopter busy).

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "weapons/Weapon.h"
#include "world/GameEnums.h"

namespace Quorvel {
struct MessageObject;
}

class AttackHelicopter : public engine::Behaviour {
    NF_COMPONENT(AttackHelicopter)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // Not on a mission (`enableSound` false).
    bool IsHelicopterReady() const { return !enableSound; }
    void InAttackState();
    void InWaittingState();
    // Fires one gun, drawn from all but the last (the only one when there is one).
    void Shoot();

    void OnCallAirForce(const Quorvel::MessageObject* data);
    void OnExitAirForce(const Quorvel::MessageObject* data);

    attack_helicopter_state State() const { return state; }
    engine::Vec3 AttackPos() const { return attackPos; }
    engine::Vec3 WaittingPos() const { return waittingPos; }
    float LeftAngle() const { return leftAngle; }
    // Calls received by every helicopter since the program started (a reload keeps it).
    static std::int32_t CallCount() { return callCount; }
    static void ResetCallCountForTests() { callCount = 0; }

    float speed = 1.0f;        // approach rate factor: fraction per frame = Δt × speed, ≤ 1
    float rotateSpeed = 2.0f;  // degrees per frame while spinning (not scaled by Δt)
    float flyHeight = 4.0f;    // world height of the waiting and attack points
    bool enableSound = true;
    engine::Ref<engine::AudioSource> sound;  // rotor loop; volume 0.2 on a mission, else 0
    std::vector<engine::Ref<Weapon>> weaponList;

  private:
    void InitWaittingPosition();
    void CalculateAttackPosition();
    void CalculateWaittingPosition();
    bool IsNearDestination() const;
    void MoveToAttackPosition();
    void MoveToWaittingPosition();
    // The delayed step of a call: a new entry point, the target above the player, busy.
    void StartMission();
    void EmitTrace(const char* phase) const;

    attack_helicopter_state state = attack_helicopter_state_waitting;
    engine::Vec3 attackPos{0.0f};
    engine::Vec3 waittingPos{0.0f};
    static std::int32_t callCount;
    float leftAngle = 0.0f;  // degrees of spin still to do in the attack state
    // Where the current mission is, for the "helicopter" trace events; none while idle.
    enum class MissionPhase : std::uint8_t { none, enter, spin, leave };
    MissionPhase missionPhase = MissionPhase::none;
};
