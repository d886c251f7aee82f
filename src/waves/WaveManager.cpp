/*
 * Runs the day and night cycle as a small state machine: OnFrame waits out the setup delay and any
 * pause, then steps either the day timer or the current wave. SwitchDayTime is where dayTime
 * changes; it resets the clearing counts and, for a night, appends a wave grown from the last one.
 * That wave calls back into the handlers here, which clone zombies or post messages. Once its
 * spawning is over, the night step counts the living, and CallsStraggler answers the zombies from
 * those counts.
 */
#include "waves/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "enemies/AiController.h"
#include "enemies/EnemyInfo.h"
#include "enemies/ZombieRoster.h"
#include "enemies/ZombieSpawnPoint.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/settings/Settings.h"
#include "player/Character.h"
#include "world/GameWorld.h"
#include "world/GunKinds.h"

namespace Quorvel {

namespace {

constexpr float kDayLength = 10.0f;     // unpaused seconds of day
constexpr float kShopDelay = 2.0f;      // seconds from dawn to the shop notification
constexpr float kNightFadeTime = 1.0f;  // seconds
constexpr float kDayFadeTime = 6.0f;    // seconds

// weight × factor in single precision, rounded to nearest with halves to even.
std::int32_t GrowWeight(std::int32_t weight, float factor) {
    // A weight of 10 with factor 1.1 becomes 11, while 4 becomes 4.4 and rounds back to 4, so a
    // small weight can stay the same from night to night.
    const float grown = static_cast<float>(weight) * factor;
    return static_cast<std::int32_t>(std::nearbyint(grown));
}

}  // namespace

void WaveManager::Reflect(engine::FieldVisitor& v) {
    v("directionLight", directionLight);
    v("zombieSpawnPointColdTime", zombieSpawnPointColdTime, {.min = 0});
    v("zombieSpawnPoints", zombieSpawnPoints);
    v("waves", waves);
    const std::span<const ZombieKind> kinds = ZombieKinds::All();
    // The template lists go by row in ZombieKinds::All(), unlike the weights in Wave, which go by
    // enemy_type value.
    for (std::size_t row = 0; row < kinds.size(); ++row) {
        if (kinds[row].IsDrawn()) {
            v(kinds[row].templatesField, zombieTemplates[row]);
        }
    }
    v("nightLightIntensity", nightLightIntensity, {.min = 0});
    v("dayLightIntensity", dayLightIntensity, {.min = 0});
    v("stragglerTime", stragglerTime, {.min = 0});
    v("stragglerCount", stragglerCount, {.min = 0});
    v("stragglersAtOnce", stragglersAtOnce, {.min = 0});
}

void WaveManager::OnEnable() {
    ZombieRoster::Of(engine()).SetStragglerCaller(*this);
}

void WaveManager::OnDisable() {
    ZombieRoster::Of(engine()).ClearStragglerCaller(*this);
}

void WaveManager::OnStart() {
    // Chosen before the switch, because building a wave needs the growth factors if the scene
    // already lists waves. dayTime is night from the start, so the switch resets no time but still
    // builds a wave and makes this night 1.
    difficulty = &WaveDifficulty::Chosen(engine::Settings::Of(engine()).current());
    SwitchDayTime(day_time_night);
}

void WaveManager::OnFrame() {
    // Checked before the pause, so the setup delay runs down even while the waves are paused. The
    // frame that uses it up still returns here, and the cycle starts on the next one.
    if (!IsSetupFinished()) {
        return;
    }
    if (state == wave_manager_pause) {
        return;
    }
    if (dayTime == day_time_day) {
        UpdateDayTime();
    } else if (dayTime == day_time_night) {
        UpdateNight();
    }
}

int WaveManager::GetAliveCount() const {
    int heading = 0;
    return CountZombies(heading);
}

int WaveManager::CountZombies(int& heading) const {
    int alive = 0;
    heading = 0;
    ZombieRoster::Of(engine()).ForEachLivingUnder(zombieSpawnPoints,
                                                  [&](const AiController& ai, int entries) {
                                                      alive += entries;
                                                      heading += ai.IsHeading() ? entries : 0;
                                                  });
    return alive;
}

bool WaveManager::IsSetupFinished() {
    if (setupTime > 0.0f) {
        setupTime -= engine().time().deltaTime;
        return false;
    }
    return true;
}

void WaveManager::UpdateNight() {
    stateTimeElapsed += engine().time().deltaTime;
    if (waves.empty()) {
        return;
    }
    // This reference points into the vector while Update raises events, so a handler must not add
    // a wave: the list could move under the running call.
    Wave& wave = waves.back();
    if (!wave.IsFinished()) {
        wave.Update(engine().time().deltaTime);
        return;
    }
    clearingAlive = CountZombies(clearingHeading);
    // The maximum lifts the -1 marker to 0 before the first step is added, so a first frame of
    // 0.02 s gives 0.02 and not -0.98. From then on a value of 0 or more means that spawning is
    // over.
    clearingTime = std::max(clearingTime, 0.0f) + engine().time().deltaTime;
    if (clearingAlive <= 0) {
        SwitchDayTime(day_time_day);
    }
}

bool WaveManager::CallsStraggler(float unsensedSeconds, bool heading) {
    if (dayTime != day_time_night ||
        !IsStraggler(clearingTime, unsensedSeconds, clearingAlive, stragglerTime, stragglerCount)) {
        return false;
    }
    // A zombie already heading in is part of clearingHeading, so it must pass before the limit is
    // tested, or a full count would turn it back.
    if (heading || clearingAlive <= stragglerCount) {
        return true;
    }
    // With a limit of 8 and 6 counted as heading, two more zombies get a yes before the next count
    // and a third is refused.
    if (clearingHeading >= stragglersAtOnce) {
        return false;
    }
    ++clearingHeading;  // taken until the next night step counts again
    return true;
}

bool WaveManager::IsStraggler(float sinceSpawning, float unsensedSeconds, int alive,
                              float stragglerTime, int stragglerCount) {
    // The sign is tested first because alive is -1 before the first count and would pass the last
    // test. Taking the smaller time keeps the spawning phase out: 50 s unsensed but 10 s since
    // spawning counts as 10, short of a stragglerTime of 30.
    return sinceSpawning >= 0.0f &&
           (std::min(unsensedSeconds, sinceSpawning) > stragglerTime || alive <= stragglerCount);
}

void WaveManager::UpdateDayTime() {
    stateTimeElapsed += engine().time().deltaTime;
    if (stateTimeElapsed > kDayLength) {
        SwitchDayTime(day_time_night);
    }
}

void WaveManager::SwitchDayTime(day_time dayTimeType) {
    const bool changed = dayTimeType != dayTime;
    if (changed) {
        stateTimeElapsed = 0.0f;
    }
    dayTime = dayTimeType;
    // Marks the counts as not taken. The negative clearingTime makes IsStraggler false, so last
    // night's clearingHeading is not read before the next count replaces it.
    clearingAlive = -1;
    clearingTime = -1.0f;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit(engine::TraceRecord{"daytime"}.Add("day", dayTime == day_time_day));
    }
    if (dayTime == day_time_night) {
        if (directionLight) {
            directionLight->TweenIntensity(nightLightIntensity, kNightFadeTime);
        }
        ++nightNumber;
        BuildWave(waves.empty() ? nullptr : &waves.back());
    } else if (dayTime == day_time_day) {
        const GameWorld* world = GameWorld::Instance();
        Character* player = world != nullptr ? world->player.Get() : nullptr;
        // A missing world, player or dawn gun skips the weapon change, and the day begins all the
        // same.
        if (const GunKind* gun = GunKinds::DawnGun(); player != nullptr && gun != nullptr) {
            player->SetWeapon(gun->type);
        }
        if (directionLight) {
            directionLight->TweenIntensity(dayLightIntensity, kDayFadeTime);
        }
        // The delayed function captures nothing, so it does not depend on this manager still
        // existing when it runs.
        Utils::Instance().PerformFunctionWithDelay(
            engine(),
            [] { MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL); },
            kShopDelay);
    }
}

void WaveManager::BuildWave(const Wave* lastWave) {
    // Copy what the new wave grows from before the list may move.
    Wave next;
    if (lastWave == nullptr) {
        next.waveTime = 45.0f;
        for (const ZombieKind& kind : ZombieKinds::All()) {
            if (kind.IsDrawn()) {
                next.Weight(kind.type, kind.firstWeight);
            }
        }
        next.spawnColdTime = zombieSpawnPointColdTime;
    } else {
        GrowWave(*lastWave, next, *difficulty);
    }
    // lastWave points into this same vector and may dangle once the list grows, so it must not be
    // read from here on. The handlers are subscribed on the stored wave, the one UpdateNight
    // ticks.
    Wave& wave = waves.emplace_back(std::move(next));
    wave.onSpawnZombie.Subscribe(*this, &WaveManager::OnSpawnZombie);
    wave.onWavePrepareBegin.Subscribe(*this, &WaveManager::OnWavePrepareBegin);
    wave.onWavePrepareUpdate.Subscribe(*this, &WaveManager::OnWavePrepareUpdate);
    wave.onWavePrepareEnd.Subscribe(*this, &WaveManager::OnWavePrepareEnd);
}

void WaveManager::GrowWave(const Wave& lastWave, Wave& next, const WaveDifficulty& difficulty) {
    next.waveTime = lastWave.waveTime * difficulty.timeGrowth;
    for (const ZombieKind& kind : ZombieKinds::All()) {
        if (kind.IsDrawn()) {
            // Row() is found by pointer distance, so the difficulty has to be a row of the static
            // table and not a copy. The at() throws if the kind has no factor for that row.
            next.Weight(kind.type,
                        GrowWeight(lastWave.Weight(kind.type), kind.growth.at(difficulty.Row())));
        }
    }
    // The floor is tested against the last interval, before the step is taken: on Normal 0.3
    // becomes about 0.2. An interval at or below the floor carries over unchanged.
    next.spawnColdTime = lastWave.spawnColdTime > difficulty.coldFloor
                             ? lastWave.spawnColdTime - difficulty.coldStep
                             : lastWave.spawnColdTime;
}

void WaveManager::SkipToNight(int night) {
    while (dayTime == day_time_night && nightNumber < night) {
        // Goes round SwitchDayTime, so the light fade and the trace record are not repeated. From
        // night 1, a call with 3 appends waves 2 and 3, and the last one starts its own
        // preparation. By day the loop does not run.
        ++nightNumber;
        BuildWave(waves.empty() ? nullptr : &waves.back());
    }
}

void WaveManager::OnSpawnZombie() {
    const enemy_type kind = waves.back().GenerateZombieType(engine().random());
    const int row = ZombieKinds::RowOf(kind);
    // A kind with no row, or one the waves do not draw, uses up the request without a zombie.
    if (row >= 0 && ZombieKinds::All()[static_cast<std::size_t>(row)].IsDrawn()) {
        SpawnZombie(zombieTemplates[static_cast<std::size_t>(row)]);
    }
}

void WaveManager::OnWavePrepareBegin(Wave& /*wave*/) {
    MessageObject data;
    // Sends the length of the list, which matches nightNumber as long as the scene lists no waves
    // of its own.
    data.nParameter = static_cast<std::int32_t>(waves.size());
    MessageCenter::PostMessageWithData(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN, data);
}

void WaveManager::OnWavePrepareUpdate(Wave& /*wave*/, float prepareElapsed, float prepareTime) {
    MessageObject data;
    data.fParameter = prepareElapsed;
    data.fParameter2 = prepareTime;
    MessageCenter::PostMessageWithData(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE, data);
}

void WaveManager::OnWavePrepareEnd(Wave& /*wave*/) {
    MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_END);
}

void WaveManager::SpawnZombie(const std::vector<engine::Ref<engine::GameObject>>& templates) {
    const int count = static_cast<int>(templates.size());
    const int index = engine().random().Range(0, count - 1);
    // An empty list or an unset reference drops this request; nothing is retried, and the wave
    // asks again after its interval.
    if (index < 0 || index >= count || !templates[static_cast<std::size_t>(index)]) {
        return;
    }
    SetupZombie(*templates[static_cast<std::size_t>(index)]);
}

void WaveManager::SetupZombie(const engine::GameObject& zombieTemplate) {
    const int count = static_cast<int>(zombieSpawnPoints.size());
    const int index = engine().random().Range(0, count - 1);
    if (index < 0 || index >= count || !zombieSpawnPoints[static_cast<std::size_t>(index)]) {
        return;
    }
    ZombieSpawnPoint& spawnPoint = *zombieSpawnPoints[static_cast<std::size_t>(index)];
    // The clone must be a child of the spawn point, since CountZombies looks for the living under
    // those points; placed elsewhere, it would not hold back the dawn. The position comes from the
    // point, the rotation from the template.
    engine().Instantiate(zombieTemplate, spawnPoint.transform().position(),
                         zombieTemplate.transform().rotation(), &spawnPoint.transform());
    if (engine::Trace::Enabled()) {
        const EnemyInfo* info = zombieTemplate.GetComponent<EnemyInfo>();
        const std::string& path = zombieTemplate.scene().name();
        engine::Trace::Emit(
            engine::TraceRecord{"spawn"}
                .Add("kind", info != nullptr ? static_cast<int>(info->enemyType) : -1)
                .Add("template", path.empty() ? zombieTemplate.name : path)
                .Add("point", spawnPoint.gameObject().name));
    }
}

void WaveManager::SetState(wave_manager_state value) {
    // Read before state is overwritten, so that pausing twice in a row traces the wave record
    // twice but the pause record once.
    const bool wasPaused = state == wave_manager_pause;
    state = value;
    if (engine::Trace::Enabled()) {
        const bool paused = state == wave_manager_pause;
        engine::Trace::Emit(engine::TraceRecord{"wave"}.Add("paused", paused));
        if (paused != wasPaused) {
            // The shop's pause of the waves, beside the engine's own pause reasons.
            engine::Trace::Emit(engine::TraceRecord{"pause"}
                                    .Add("paused", paused)
                                    .Add("reason", std::string("shop")));
        }
    }
}

}  // namespace Quorvel
