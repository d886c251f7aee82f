#pragma once
// The game scene's director of the day/night cycle. By night it builds the next wave from the
// last one, ticks it, clones zombie templates under spawn points for its spawn requests and
// turns its preparation events into notifications; once the wave has run out and no zombie
// under the spawn points lives, day breaks (pistol back, light up, shop 2 s later) and after
// 10 s of unpaused day the next, larger night begins. The HUD pauses it while the shop is open.
//
// Stragglers: once the night's wave has finished spawning, a zombie that has not sensed the
// soldier for stragglerTime seconds (counted from the end of the spawning at the earliest)
// heads for him along the navigation mesh (stragglersAtOnce at a time), and every zombie does
// once at most stragglerCount are left, so that no night waits for ever on a zombie wandering
// where he never goes. The zombies ask it through the engine's ZombieRoster, to which it hands
// itself while it is enabled.

#include <cstdint>
#include <vector>

#include "enemies/StragglerCaller.h"
#include "platform/core/Component.h"
#include "platform/render/Light.h"
#include "waves/Wave.h"
#include "waves/WaveDifficulty.h"
#include "world/GameEnums.h"
#include "world/ZombieKinds.h"

class ZombieSpawnPoint;

namespace Quorvel {

class WaveManager : public engine::Behaviour, public StragglerCaller {
    NF_COMPONENT(WaveManager)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    // While enabled it is the engine's straggler caller (ZombieRoster), whom zombies ask.
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

    // Living zombies (AiController not dead) on the spawn points and their active descendants.
    int GetAliveCount() const;
    void PauseWave() { SetState(wave_manager_pause); }
    void ResumeWave() { SetState(wave_manager_running); }

    wave_manager_state State() const { return state; }
    day_time DayTime() const { return dayTime; }
    float StateTimeElapsed() const { return stateTimeElapsed; }
    // 1-based number of the current or last night; 0 before the first.
    int NightNumber() const { return nightNumber; }
    // The difficulty the nights of this run grow by, taken from the settings when the
    // manager starts (a change in the settings screen counts from the next run).
    const WaveDifficulty& Difficulty() const { return *difficulty; }
    // The authored fields of the wave after `lastWave`, in single precision, by the
    // difficulty's factors (Normal: time ×1.2, weights ×1.1 / ×1.3 / ×1.2 rounded half to
    // even, interval 0.1 s shorter while above 0.1 s).
    static void GrowWave(const Wave& lastWave, Wave& next,
                         const WaveDifficulty& difficulty = WaveDifficulty::Normal());
    // Makes the night under way the `night`th (1-based), each skipped night's wave grown from
    // the one before by the run's difficulty, as if the nights had been played. For benchmarks
    // and tests: call it before the current night's preparation ends; a smaller night changes
    // nothing.
    void SkipToNight(int night);
    // Whether a zombie that has not sensed the soldier for `unsensedSeconds` heads for him
    // now (see IsStraggler), with the living zombies counted by the last night step; beyond
    // the last stragglerCount, at most stragglersAtOnce head in at a time: a zombie not yet
    // `heading` is refused while as many are.
    bool CallsStraggler(float unsensedSeconds, bool heading) override;
    // The rule: by night, once the wave has finished spawning (`sinceSpawning` seconds ago;
    // negative while it spawns and by day), a zombie heads in when it has not sensed the
    // soldier for more than stragglerTime since then, or at once when `alive` is
    // stragglerCount or fewer.
    static bool IsStraggler(float sinceSpawning, float unsensedSeconds, int alive,
                            float stragglerTime, int stragglerCount);
    // The templates cloned for `kind` (authored under its ZombieKind::templatesField,
    // "weakZombies" ...); throws std::out_of_range for a kind ZombieKinds has no row for.
    std::vector<engine::Ref<engine::GameObject>>& Templates(enemy_type kind) {
        return zombieTemplates.at(static_cast<std::size_t>(ZombieKinds::RowOf(kind)));
    }
    const std::vector<engine::Ref<engine::GameObject>>& Templates(enemy_type kind) const {
        return zombieTemplates.at(static_cast<std::size_t>(ZombieKinds::RowOf(kind)));
    }

    engine::Ref<engine::Light> directionLight;
    float zombieSpawnPointColdTime = 0.3f;  // seconds; the first built-in wave's spawn interval
    std::vector<engine::Ref<ZombieSpawnPoint>> zombieSpawnPoints;
    std::vector<Wave> waves;  // oldest first; the last is the current wave
    // Per row of ZombieKinds::All(); a kind the waves do not draw keeps an empty list.
    std::vector<std::vector<engine::Ref<engine::GameObject>>> zombieTemplates =
        std::vector<std::vector<engine::Ref<engine::GameObject>>>(ZombieKinds::All().size());
    float nightLightIntensity = 0.0f;   // the sun's intensity faded to at nightfall (over 1 s)
    float dayLightIntensity = 1.0f;     // the sun's intensity faded to at dawn (over 6 s)
    float stragglerTime = 30.0f;        // seconds unsensed before a zombie heads in [>= 0]
    std::int32_t stragglerCount = 5;    // this many left or fewer all head in [>= 0]
    std::int32_t stragglersAtOnce = 8;  // stragglers heading in at a time before that [>= 0]

  private:
    // Living zombies under the spawn points; `heading`: how many of them head in.
    int CountZombies(int& heading) const;
    bool IsSetupFinished();
    void UpdateNight();
    void UpdateDayTime();
    void SwitchDayTime(day_time dayTimeType);
    void BuildWave(const Wave* lastWave);
    void OnSpawnZombie();
    void OnWavePrepareBegin(Wave& wave);
    void OnWavePrepareUpdate(Wave& wave, float prepareElapsed, float prepareTime);
    void OnWavePrepareEnd(Wave& wave);
    // Clones one template of the array (never the last of two or more) at a spawn point.
    void SpawnZombie(const std::vector<engine::Ref<engine::GameObject>>& templates);
    void SetupZombie(const engine::GameObject& zombieTemplate);
    void SetState(wave_manager_state value);

    float setupTime = 1.0f;  // seconds before the cycle runs
    wave_manager_state state = wave_manager_running;
    day_time dayTime = day_time_night;
    float stateTimeElapsed = 0.0f;  // unpaused seconds since dayTime last changed
    int nightNumber = 0;
    const WaveDifficulty* difficulty = &WaveDifficulty::Normal();  // a row of the static table
    // Living zombies counted by the last night step after the wave finished spawning, and
    // the seconds of those steps; -1 while it spawns and by day.
    int clearingAlive = -1;
    int clearingHeading = 0;  // of them heading in, with the slots taken since
    float clearingTime = -1.0f;
};

}  // namespace Quorvel
