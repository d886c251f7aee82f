#pragma once
// One night's attack, a plain record the wave manager owns and ticks once per frame: a fixed
// 6 s preparation countdown, then a spawn phase of `waveTime` seconds of wave time that asks
// for one zombie every `spawnColdTime` seconds, then finished. It spawns nothing itself: it
// raises events for its subscriber. Only the authored fields are scene data: the length, the
// spawn interval and one weight per kind the waves draw (ZombieKinds: "weakWeight", ...).

#include <array>
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "world/GameEnums.h"
#include "world/ZombieKinds.h"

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

    // Zeroes the length, the weights and the wave clock; keeps the spawn interval, the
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
    // The kind for a draw r of [0, total): the first drawn kind (in ZombieKinds order) whose
    // running sum of weights reaches r, else the last: with weak, strong, tank, weak up to and
    // including weakWeight, tank above weakWeight + strongWeight, strong between.
    enemy_type ZombieTypeForDraw(int r) const;
    // The sum of the drawn kinds' weights.
    std::int32_t TotalWeight() const;

    float WaveTime() const { return waveTime; }
    void WaveTime(float value) { waveTime = value; }
    float SpawnColdTime() const { return spawnColdTime; }
    void SpawnColdTime(float value) { spawnColdTime = value; }
    // The weight of a kind; 0 for a kind the waves do not draw.
    std::int32_t Weight(enemy_type kind) const {
        return static_cast<std::size_t>(kind) < weights.size()
                   ? weights[static_cast<std::size_t>(kind)]
                   : 0;
    }
    void Weight(enemy_type kind, std::int32_t value) {
        if (static_cast<std::size_t>(kind) < weights.size()) {
            weights[static_cast<std::size_t>(kind)] = value;
        }
    }
    std::int32_t WeakWeight() const { return Weight(enemy_type_zombie_weak); }
    void WeakWeight(std::int32_t value) { Weight(enemy_type_zombie_weak, value); }
    std::int32_t StrongWeight() const { return Weight(enemy_type_zombie_strong); }
    void StrongWeight(std::int32_t value) { Weight(enemy_type_zombie_strong, value); }
    std::int32_t TankWeight() const { return Weight(enemy_type_zombie_tank); }
    void TankWeight(std::int32_t value) { Weight(enemy_type_zombie_tank, value); }

    float WaveElapsedTime() const { return waveElapsedTime; }
    float WavePrepareElapsed() const { return wavePrepareElapsed; }
    float WavePrepareTime() const { return wavePrepareTime; }
    float NextSpawnTime() const { return nextSpawnTime; }

    float waveTime = 0.0f;       // seconds of wave time
    float spawnColdTime = 0.5f;  // seconds of wave time between two spawn requests
    // Weights by enemy_type value, authored under each drawn kind's weightField [>= 0].
    std::array<std::int32_t, ZombieKinds::kMaxKinds> weights{};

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
