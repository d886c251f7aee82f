#include "waves/Wave.h"

#include "platform/core/GameObject.h"  // the field types Reflect visits

namespace Quorvel {

void Wave::Reflect(engine::FieldVisitor& v) {
    v("waveTime", waveTime, {.min = 0});
    v("spawnColdTime", spawnColdTime, {.min = 0});
    v("weakWeight", weakWeight, {.min = 0});
    v("strongWeight", strongWeight, {.min = 0});
    v("tankWeight", tankWeight, {.min = 0});
}

void Wave::Clear() {
    waveTime = 0.0f;
    weakWeight = 0;
    strongWeight = 0;
    tankWeight = 0;
    waveElapsedTime = 0.0f;
}

void Wave::Update(float dt) {
    if (waveElapsedTime == 0.0f) {
        wavePrepareElapsed += dt;
        waveElapsedTime += dt;
        onWavePrepareBegin.Raise(*this);
    } else if (wavePrepareElapsed < wavePrepareTime && wavePrepareElapsed + dt >= wavePrepareTime) {
        wavePrepareElapsed += dt;
        waveElapsedTime += dt;
        onWavePrepareEnd.Raise(*this);
    } else if (wavePrepareElapsed < wavePrepareTime) {
        wavePrepareElapsed += dt;
        onWavePrepareUpdate.Raise(*this, wavePrepareElapsed, wavePrepareTime);
    } else {
        waveElapsedTime += dt;
        CheckSpawn();
    }
}

void Wave::CheckSpawn() {
    if (waveElapsedTime > nextSpawnTime) {
        nextSpawnTime = waveElapsedTime + spawnColdTime;
        onSpawnZombie.Raise();
    }
}

enemy_type Wave::GenerateZombieType(engine::Random& random) const {
    const std::int32_t total = weakWeight + strongWeight + tankWeight;
    return ZombieTypeForDraw(random.Range(0, total));
}

enemy_type Wave::ZombieTypeForDraw(int r) const {
    if (r <= weakWeight) {
        return enemy_type_zombie_weak;
    }
    if (r > weakWeight + strongWeight) {
        return enemy_type_zombie_tank;
    }
    return enemy_type_zombie_strong;
}

}  // namespace Quorvel
