#pragma once
// One night's attack, a plain record the wave manager owns and ticks once per frame: a fixed
// 6 s preparation countdown, then a spawn phase of `waveTime` seconds of wave time that asks
// for one zombie every `spawnColdTime` seconds, then finished. It spawns nothing itself: it
// raises events for its subscriber. Only the five authored fields are scene data.

#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "world/GameEnums.h"

namespace Quorvel {

class Wave {
  public:
    using OnSpawnZombie = engine::Event<>;
    using OnWavePrepareBegin = engine::Event<Wave&>;
    // Arguments: the wave, the preparation time elapsed (after this frame), its length.
    using OnWavePrepareUpdate = engine::Event<Wave&, float, float>;
    using OnWavePrepareEnd = engine::Event<Wave&>;

    Wave() { Clear(); }

    void Reflect(engine::FieldVisitor& v);

    // Zeroes the length, the three weights and the wave clock; keeps the spawn interval, the
    // next due time, the preparation timers and the subscriptions.
    void Clear();
    // True once the wave clock exceeds waveTime (strictly).
    bool IsFinished() const { return waveElapsedTime > waveTime; }
    // One frame of `deltaTime` scaled seconds (the engine's frame); the caller stops once
    // IsFinished().
    void Update(float deltaTime);
    // The next zombie's kind, drawn by weight from `random` (the run's generator); never the
    // boss.
    enemy_type GenerateZombieType(engine::Random& random) const;
    // The kind for a draw r of [0, total): weak up to and including weakWeight, tank above
    // weakWeight + strongWeight, strong between.
    enemy_type ZombieTypeForDraw(int r) const;

    float WaveTime() const { return waveTime; }
    void WaveTime(float value) { waveTime = value; }
    float SpawnColdTime() const { return spawnColdTime; }
    void SpawnColdTime(float value) { spawnColdTime = value; }
    std::int32_t WeakWeight() const { return weakWeight; }
    void WeakWeight(std::int32_t value) { weakWeight = value; }
    std::int32_t StrongWeight() const { return strongWeight; }
    void StrongWeight(std::int32_t value) { strongWeight = value; }
    std::int32_t TankWeight() const { return tankWeight; }
    void TankWeight(std::int32_t value) { tankWeight = value; }

    float WaveElapsedTime() const { return waveElapsedTime; }
    float WavePrepareElapsed() const { return wavePrepareElapsed; }
    float WavePrepareTime() const { return wavePrepareTime; }
    float NextSpawnTime() const { return nextSpawnTime; }

    float waveTime = 0.0f;          // seconds of wave time
    float spawnColdTime = 0.5f;     // seconds of wave time between two spawn requests
    std::int32_t weakWeight = 0;    // weight of enemy_type_zombie_weak
    std::int32_t strongWeight = 0;  // weight of enemy_type_zombie_strong
    std::int32_t tankWeight = 0;    // weight of enemy_type_zombie_tank

    // Subscribe / Unsubscribe on each; the manager subscribes all four.
    OnSpawnZombie onSpawnZombie;
    OnWavePrepareBegin onWavePrepareBegin;
    OnWavePrepareUpdate onWavePrepareUpdate;
    OnWavePrepareEnd onWavePrepareEnd;

  private:
    void CheckSpawn();

    float waveElapsedTime = 0.0f;  // seconds; 0 means not started
    float nextSpawnTime = 0.0f;    // wave time to exceed before the next request
    float wavePrepareTime = 6.0f;  // seconds, fixed
    float wavePrepareElapsed = 0.0f;
};

}  // namespace Quorvel
