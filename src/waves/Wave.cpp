/*
 * Keeps two clocks, one for the preparation and one for the wave, and raises an event as they pass
 * their marks. Update moves from begin to countdown to end to spawning, and the draw methods turn
 * a random number into a kind by running sums of weights.
 */
#include "waves/Wave.h"

#include "platform/core/GameObject.h"  // the field types Reflect visits

namespace Quorvel {

void Wave::Reflect(engine::FieldVisitor& v) {
    v("waveTime", waveTime, {.min = 0});
    v("spawnColdTime", spawnColdTime, {.min = 0});
    for (const ZombieKind& kind : ZombieKinds::All()) {
        if (kind.IsDrawn()) {
            // A row valued beyond the room kept throws std::out_of_range.
            v(kind.weightField, weights.at(static_cast<std::size_t>(kind.type)), {.min = 0});
        }
    }
}

void Wave::Clear() {
    waveTime = 0.0f;
    weights.fill(0);
    waveElapsedTime = 0.0f;
}

void Wave::Update(float dt) {
    if (waveElapsedTime == 0.0f) {
        wavePrepareElapsed += dt;
        waveElapsedTime += dt;
        onWavePrepareBegin.Raise(*this);
    } else if (wavePrepareElapsed < wavePrepareTime && wavePrepareElapsed + dt >= wavePrepareTime) {
        // Both clocks take this step. During the countdown frames below the wave clock stands
        // still, so preparation hardly uses up waveTime.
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
        // Counted from the clock now, not from the old due time: a request at 1.02 with an
        // interval of 0.3 makes 1.32 the next mark. A long frame therefore yields one request,
        // with no catching up.
        nextSpawnTime = waveElapsedTime + spawnColdTime;
        onSpawnZombie.Raise();
    }
}

std::int32_t Wave::TotalWeight() const {
    std::int32_t total = 0;
    for (const ZombieKind& kind : ZombieKinds::All()) {
        total += kind.IsDrawn() ? Weight(kind.type) : 0;
    }
    return total;
}

enemy_type Wave::GenerateZombieType(engine::Random& random) const {
    return ZombieTypeForDraw(random.Range(0, TotalWeight()));
}

enemy_type Wave::ZombieTypeForDraw(int r) const {
    // The first kind takes its weight + 1 draws (0 included), the last its weight - 1.
    std::int32_t reach = 0;
    enemy_type last = enemy_type_zombie_weak;
    for (const ZombieKind& kind : ZombieKinds::All()) {
        if (!kind.IsDrawn()) {
            continue;
        }
        // With weights 5, 3 and 2 in row order, draws 0 to 5 give the first kind, 6 to 8 the
        // second and 9 the third.
        reach += Weight(kind.type);
        last = kind.type;
        if (r <= reach) {
            return kind.type;
        }
    }
    return last;
}

}  // namespace Quorvel
