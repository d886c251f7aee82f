// The wave manager's cycle: the built-in and the authored first night, the growth table, the
// spawn rules (never the last template or spawn point), living zombies under the spawn points,
// dawn with the pistol and the shop 2 s later, ten unpaused seconds of day, pause and resume,
// and the stragglers that head for the soldier once the wave has finished spawning.

#include "waves/WaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/AiController.h"
#include "enemies/EnemyInfo.h"
#include "enemies/ZombieSpawnPoint.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/core/SceneFile.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/settings/Settings.h"
#include "support/PlayerRig.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// Runs the wave manager frame by frame in a small scene built in code and checks its clock, its
// lights, its spawning and the notifications it posts. The fixture's Build sets up the scene and
// the recorder, StepUntil moves time on, and PostsNamed picks out what was recorded. Growth and
// the straggler rule are also tested as plain static functions, with no scene at all.
// StragglerTest builds on the same fixture with real zombies and a wall between them and the
// soldier.
constexpr float kDt = 1.0f / 60.0f;

// One recorded notification. The payload is copied and the engine's time noted on arrival, so
// tests can inspect it many frames later.
struct Post {
    std::string name;
    float time;
    Quorvel::MessageObject data;
};

// The player rig, a sun, two spawn points and a wave manager, with the wave notifications
// recorded. `configure` edits the manager before the scene goes live.
class WaveManagerTest : public testing::Test {
  protected:
    // `configure` runs last in the scene callback, so it can replace the defaults set here,
    // templates included. The observers are added once the scene has loaded but before a test
    // steps a frame, so messages posted from the first step on are recorded.
    void Build(const std::function<void(Quorvel::WaveManager&, engine::Scene&)>& configure) {
        t.LoadScene("Waves", [&](engine::Scene& scene) {
            rig.Build(scene);
            auto& sunObject = scene.CreateObject("Sun");
            sun = &sunObject.AddComponent<engine::Light>();
            sun->SetType(engine::LightType::Directional);
            // Differs from both the night's 0.2 and the day's 0.9, so reading either value shows
            // that the manager moved the light.
            sun->intensity = 0.5f;
            for (int i = 0; i < 2; ++i) {
                auto& point = scene.CreateObject("Spawn " + std::to_string(i));
                // Puts the points at (20, 0, 25) and (40, 0, 25); the first is about 32 units from
                // the origin.
                point.transform().SetPosition({20.0f * static_cast<float>(i + 1), 0.0f, 25.0f});
                points.push_back(&point.AddComponent<ZombieSpawnPoint>());
            }
            // A template without an AiController never counts as alive.
            blank = &scene.CreateObject("Blank Zombie");
            auto& managerObject = scene.CreateObject("Wave Manager");
            manager = &managerObject.AddComponent<Quorvel::WaveManager>();
            manager->directionLight = sun;
            manager->nightLightIntensity = 0.2f;
            manager->dayLightIntensity = 0.9f;
            for (ZombieSpawnPoint* point : points) {
                manager->zombieSpawnPoints.emplace_back(point);
            }
            manager->Templates(enemy_type_zombie_weak).emplace_back(blank);
            manager->Templates(enemy_type_zombie_strong).emplace_back(blank);
            manager->Templates(enemy_type_zombie_tank).emplace_back(blank);
            configure(*manager, scene);
        });
        listener = &t.scene().CreateObject("Listener");
        for (std::string_view name : {NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN,
                                      NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE,
                                      NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_END,
                                      NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL}) {
            Quorvel::MessageCenter::AddMessageObserver(
                *listener, name, [this, name](const Quorvel::MessageObject* data) {
                    // A notification may come without data; it is then stored with a default
                    // MessageObject, so tests need no null check.
                    posts.push_back({std::string(name), t->time().time,
                                     data != nullptr ? *data : Quorvel::MessageObject{}});
                });
        }
    }
    // The observers capture `this`, so they are removed before the fixture goes away. The listener
    // is null in tests that never call Build, such as those of the growth table.
    void TearDown() override {
        if (listener != nullptr) {
            Quorvel::MessageCenter::RemoveAllObservers(*listener);
        }
    }
    // Steps until `done` holds (at most `limit` seconds); returns the time reached.
    float StepUntil(const std::function<bool()>& done, float limit = 120.0f) {
        // `limit` is a reading of the engine's clock, not a duration from the call, so a caller
        // waiting from a later moment passes something like dawn + 3. If `done` already holds, no
        // frame is stepped.
        while (!done() && t->time().time < limit) {
            t.Step(1, kDt);
        }
        // Calls `done` once more after the loop, so a predicate that also collects data must bear
        // the extra call.
        EXPECT_TRUE(done()) << "not reached within " << limit << " s";
        return t->time().time;
    }
    // Returns copies in order of arrival: front is the first post, back the latest. The result
    // does not follow later posts, so it has to be fetched again after stepping.
    std::vector<Post> PostsNamed(std::string_view name) const {
        std::vector<Post> found;
        for (const Post& p : posts) {
            if (p.name == name) {
                found.push_back(p);
            }
        }
        return found;
    }
    // One authored short wave: 1 s of wave time, one spawn request, weights 0 (weak).
    static void OneShortAuthoredWave(Quorvel::WaveManager& m, engine::Scene&) {
        Quorvel::Wave authored;
        authored.waveTime = 1.0f;
        // Far longer than the wave, which grows to just 1.2 s, so no second request falls within
        // it.
        authored.spawnColdTime = 100.0f;
        m.waves.push_back(std::move(authored));
    }

    TestEngine t;
    PlayerRig rig;
    engine::Light* sun = nullptr;
    // In the same order as the manager's list: points[0] stands at x = 20, points[1] at x = 40.
    std::vector<ZombieSpawnPoint*> points;
    engine::GameObject* blank = nullptr;
    engine::GameObject* listener = nullptr;
    Quorvel::WaveManager* manager = nullptr;
    std::vector<Post> posts;
};

TEST_F(WaveManagerTest, TheBuiltInFirstNightAndItsBeginNotification) {
    // With no authored wave the manager has to build the first night itself, and 0.4 s must turn
    // up as that night's spawn interval.
    Build([](Quorvel::WaveManager& m, engine::Scene&) { m.zombieSpawnPointColdTime = 0.4f; });
    t.Step(1, kDt);
    ASSERT_EQ(manager->waves.size(), 1u) << "the first night is built at first activation";
    const Quorvel::Wave& first = manager->waves.front();
    EXPECT_EQ(first.waveTime, 45.0f);
    EXPECT_EQ(first.WeakWeight(), 600);
    EXPECT_EQ(first.StrongWeight(), 200);
    EXPECT_EQ(first.TankWeight(), 100);
    EXPECT_EQ(first.spawnColdTime, 0.4f);
    EXPECT_EQ(manager->NightNumber(), 1);
    EXPECT_TRUE(posts.empty()) << "nothing during the setup second";
    StepUntil([&] { return !posts.empty(); });
    EXPECT_EQ(posts.front().name, NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN);
    EXPECT_EQ(posts.front().data.nParameter, 1);
    EXPECT_EQ(posts.front().data.nParameter2, -1);
    EXPECT_EQ(posts.front().data.fParameter, -1.0f);
    // One second of setup and the frame after it, with two frames of slack for the steps'
    // rounding.
    EXPECT_NEAR(posts.front().time, 1.0f + kDt, 2.0f * kDt);
    // Sixty frames make up the one second of the sunset, which takes the sun from 0.5 to 0.2.
    t.Step(60, kDt);
    EXPECT_FLOAT_EQ(sun->intensity, 0.2f) << "the sun set over 1 s";
}

TEST_F(WaveManagerTest, NormalGrowsByTheGameTableThroughNightSeven) {
    struct Row {
        float waveTime;
        int weak, strong, tank;
        float coldTime;
    };
    // Times to nine digits, so each literal is exactly the single-precision product.
    const Row table[] = {{45.0f, 600, 200, 100, 0.3f},
                         {54.0000038f, 660, 260, 120, 0.20000002f},
                         {64.8000107f, 726, 338, 144, 0.10000002f},
                         {77.7600174f, 799, 439, 173, 1.4901161e-8f},
                         {93.312027f, 879, 571, 208, 1.4901161e-8f},
                         {111.974434f, 967, 742, 250, 1.4901161e-8f},
                         {134.369324f, 1064, 965, 300, 1.4901161e-8f}};
    // The default argument, the "normal" row and a name the table lacks grow alike.
    for (const WaveDifficulty* difficulty :
         {&WaveDifficulty::Normal(), &WaveDifficulty::Named("normal"),
          &WaveDifficulty::Named("nightmare")}) {
        SCOPED_TRACE(difficulty->name);
        // The looked-up name "nightmare" must come back as the normal row itself, not as an empty
        // or renamed one.
        EXPECT_EQ(difficulty->name, "normal");
        Quorvel::Wave wave;
        wave.waveTime = 45.0f;
        wave.WeakWeight(600);
        wave.StrongWeight(200);
        wave.TankWeight(100);
        wave.spawnColdTime = 0.3f;
        for (int night = 2; night <= 7; ++night) {
            Quorvel::Wave next;
            Quorvel::WaveManager::GrowWave(wave, next, *difficulty);
            // table[0] is the first night, so night 2 is compared with table[1].
            const Row& row = table[night - 1];
            EXPECT_EQ(next.waveTime, row.waveTime) << "night " << night;
            EXPECT_EQ(next.WeakWeight(), row.weak) << "night " << night;
            EXPECT_EQ(next.StrongWeight(), row.strong) << "night " << night;
            EXPECT_EQ(next.TankWeight(), row.tank) << "night " << night;
            EXPECT_FLOAT_EQ(next.spawnColdTime, row.coldTime) << "night " << night;
            // The grown night becomes the base of the next, which carries the rounding forward as
            // a real run does.
            wave = std::move(next);
        }
    }
}

// Night `night` of `difficulty`, grown from the built-in first night.
Quorvel::Wave Night(const WaveDifficulty& difficulty, int night) {
    Quorvel::Wave wave;
    wave.waveTime = 45.0f;
    wave.WeakWeight(600);
    wave.StrongWeight(200);
    wave.TankWeight(100);
    wave.spawnColdTime = 0.3f;
    // For night 1 the loop does not run and the first night is returned as it is.
    for (int n = 2; n <= night; ++n) {
        Quorvel::Wave next;
        Quorvel::WaveManager::GrowWave(wave, next, difficulty);
        wave = std::move(next);
    }
    return wave;
}

// Zombies a night asks for: one per spawn interval (at least a frame) over its wave time.
float ZombiesOf(const Quorvel::Wave& wave) {
    // The floor of a frame matters from Normal's fourth night on: its interval is almost zero, so
    // 77.76 s counts as about 4666 zombies instead of a huge quotient.
    return wave.waveTime / std::max(wave.spawnColdTime, 1.0f / 60.0f);
}

TEST_F(WaveManagerTest, EasyGrowsSlowerAndHardSteeperThanNormalEveryNight) {
    const auto rows = WaveDifficulty::All();
    // The rows are used by position (easy, normal, hard), so their number and names are checked
    // before any comparison.
    ASSERT_EQ(rows.size(), 3u);
    const WaveDifficulty& easy = rows[0];
    const WaveDifficulty& normal = rows[1];
    const WaveDifficulty& hard = rows[2];
    EXPECT_EQ(easy.name, "easy");
    EXPECT_EQ(normal.name, "normal");
    EXPECT_EQ(hard.name, "hard");
    // Starts at night 2 because all three difficulties share the first night.
    for (int night = 2; night <= 8; ++night) {
        SCOPED_TRACE(testing::Message() << "night " << night);
        const Quorvel::Wave e = Night(easy, night);
        const Quorvel::Wave n = Night(normal, night);
        const Quorvel::Wave h = Night(hard, night);
        EXPECT_LT(ZombiesOf(e), ZombiesOf(n));
        EXPECT_GT(ZombiesOf(h), ZombiesOf(n));
        EXPECT_LT(e.StrongWeight() + e.TankWeight(), n.StrongWeight() + n.TankWeight());
        EXPECT_GT(h.StrongWeight() + h.TankWeight(), n.StrongWeight() + n.TankWeight());
        // One zombie every 0.19 s is about 5.3 a second.
        EXPECT_GE(e.spawnColdTime, 0.19f) << "Easy never sends more than about five a second";
    }
    // Easy's fifth night is smaller than Normal's third, the night that stops a newcomer.
    EXPECT_LT(ZombiesOf(Night(easy, 5)), ZombiesOf(Night(normal, 3)));
}

TEST_F(WaveManagerTest, TheRunGrowsByTheDifficultyTheSettingsChoseWhenItBegan) {
    engine::UserSettings settings = engine::Settings::Of(*t).current();
    WaveDifficulty::Choose(settings, "easy");
    // The settings must be in place before the first step, where the manager takes its difficulty
    // for the run.
    engine::Settings::Of(*t).Use(settings);
    Build(OneShortAuthoredWave);
    t.Step(1, kDt);
    EXPECT_EQ(manager->Difficulty().name, "easy");
    WaveDifficulty::Choose(settings, "hard");
    engine::Settings::Of(*t).Set(settings);
    t.Step(1, kDt);
    EXPECT_EQ(manager->Difficulty().name, "easy") << "a change counts from the next run";
    ASSERT_EQ(manager->waves.size(), 2u);
    // The first step already grew the authored 1 s wave into a second entry, so its length shows
    // which difficulty was used.
    EXPECT_FLOAT_EQ(manager->waves.back().waveTime,
                    1.0f * WaveDifficulty::Named("easy").timeGrowth);
}

TEST_F(WaveManagerTest, SkippingToNightFourGrowsEachSkippedNightAndAnnouncesWaveFour) {
    Build([](Quorvel::WaveManager&, engine::Scene&) {});
    // The first night exists only after this frame, and the skipped nights grow from it.
    t.Step(1, kDt);
    manager->SkipToNight(4);
    manager->SkipToNight(2);  // an earlier night changes nothing
    // The skipped nights stay in the list, one entry each, so its length matches the night number
    // here.
    ASSERT_EQ(manager->waves.size(), 4u);
    EXPECT_EQ(manager->NightNumber(), 4);
    const Quorvel::Wave& fourth = manager->waves.back();
    // Three growths of the first night: 45 s * 1.2 * 1.2 * 1.2 = 77.76 s.
    EXPECT_EQ(fourth.waveTime, 77.7600174f);
    EXPECT_EQ(fourth.WeakWeight(), 799);
    EXPECT_EQ(fourth.StrongWeight(), 439);
    EXPECT_EQ(fourth.TankWeight(), 173);
    StepUntil([&] { return !posts.empty(); });
    EXPECT_EQ(posts.front().data.nParameter, 4) << "the banner says WAVE 4";
}

TEST_F(WaveManagerTest, GrowthRoundsHalvesToEvenAndShortensTheIntervalWhileAboveATenth) {
    struct Case {
        int weak, strong, tank;
        int grownWeak, grownStrong, grownTank;
    };
    // Halves go to the even neighbour: 5 weak give 5.5, kept as 6, while 5 strong give 6.5, also
    // 6; 15 give 16.5, kept as 16, and 19.5, kept as 20. Small weights can stand still, as 1.1,
    // 1.3 and 1.2 all round to 1, and 0 stays 0.
    for (const Case c :
         {Case{5, 5, 1, 6, 6, 1}, Case{15, 15, 1, 16, 20, 1}, Case{1, 1, 0, 1, 1, 0}}) {
        Quorvel::Wave last;
        last.WeakWeight(c.weak);
        last.StrongWeight(c.strong);
        last.TankWeight(c.tank);
        Quorvel::Wave next;
        Quorvel::WaveManager::GrowWave(last, next);
        EXPECT_EQ(next.WeakWeight(), c.grownWeak) << c.weak;
        EXPECT_EQ(next.StrongWeight(), c.grownStrong) << c.strong;
        EXPECT_EQ(next.TankWeight(), c.grownTank) << c.tank;
    }
    Quorvel::Wave wave;
    wave.spawnColdTime = 0.5f;
    std::vector<float> intervals;
    for (int night = 1; night <= 7; ++night) {
        // Stored before growing, so intervals[0] is the starting 0.5 and intervals[3] follows
        // three growths.
        intervals.push_back(wave.spawnColdTime);
        Quorvel::Wave next;
        Quorvel::WaveManager::GrowWave(wave, next);
        wave = std::move(next);
    }
    EXPECT_FLOAT_EQ(intervals[3], 0.20000002f);
    EXPECT_FLOAT_EQ(intervals[4], 0.10000002f);
    EXPECT_LT(intervals[5], 1e-7f) << "0.10000002 is still above 0.1";
    // At or below 0.1 the interval is left alone, so it does not turn negative.
    EXPECT_EQ(intervals[6], intervals[5]);
}

TEST_F(WaveManagerTest, AnAuthoredEntryGrowsIntoTheFirstNight) {
    Build(OneShortAuthoredWave);
    t.Step(1, kDt);
    // The authored entry stays at the front as the seed, and the night played is its growth: 1 s
    // becomes 1.2 s and 100 s becomes 99.9 s.
    ASSERT_EQ(manager->waves.size(), 2u);
    EXPECT_EQ(manager->waves.back().waveTime, 1.2f);
    EXPECT_EQ(manager->waves.back().spawnColdTime, 99.9f);
    StepUntil([&] { return !posts.empty(); });
    EXPECT_EQ(posts.front().data.nParameter, 2) << "the list's new length";
}

TEST_F(WaveManagerTest, DawnHandsThePistolBackOpensTheShopAndTheDayLastsTenUnpausedSeconds) {
    Build(OneShortAuthoredWave);
    // The time of the first frame on which the manager reports day; the later moments are measured
    // from it.
    const float dawn = StepUntil([&] { return manager->DayTime() == day_time_day; });
    ASSERT_NE(rig.character->CurrentWeapon(), nullptr);
    EXPECT_EQ(rig.character->CurrentWeapon()->weaponType, weapon_type_pistol);

    StepUntil([&] { return !PostsNamed(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL).empty(); },
              dawn + 3.0f);
    const float shop = PostsNamed(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL).front().time;
    EXPECT_NEAR(shop - dawn, 2.0f, 2.0f * kDt);

    // As the shop would: paused for five seconds, then closed.
    manager->PauseWave();
    // 300 frames are 5 s, half a day's length, so a clock that ran on during the pause would show
    // up clearly in the checks below.
    t.Step(300, kDt);
    EXPECT_EQ(manager->DayTime(), day_time_day);
    const float elapsed = manager->StateTimeElapsed();
    manager->ResumeWave();
    const float night =
        StepUntil([&] { return manager->DayTime() == day_time_night; }, dawn + 20.0f);
    // Ten seconds of day plus the five paused ones.
    EXPECT_NEAR(night - dawn, 15.0f, 3.0f * kDt);
    EXPECT_NEAR(elapsed, 2.0f, 2.0f * kDt) << "the pause froze the day's clock";
    EXPECT_FLOAT_EQ(sun->intensity, 0.9f) << "the sun rose over 6 s";
    EXPECT_EQ(manager->NightNumber(), 2);
    // The authored seed, the first night and the second: with a seed the list is one longer than
    // the night number, and the banner below shows the list's length, 3.
    ASSERT_EQ(manager->waves.size(), 3u);
    StepUntil([&] {
        return PostsNamed(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN).size() == 2;
    });
    EXPECT_EQ(
        PostsNamed(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN).back().data.nParameter, 3);
}

// On 0.25 s frames the day's clock lands on 10 s exactly: night falls only on the frame after.
TEST_F(WaveManagerTest, NightFallsOnlyOnceTheDaysClockIsPastTenSeconds) {
    Build(OneShortAuthoredWave);
    StepUntil([&] { return manager->DayTime() == day_time_day; });
    ASSERT_EQ(manager->StateTimeElapsed(), 0.0f);
    // 0.25 has an exact binary form, so forty steps add up to 10 without rounding and the clock
    // can be compared with ==.
    t.Step(40, 0.25f);
    EXPECT_EQ(manager->StateTimeElapsed(), 10.0f);
    EXPECT_EQ(manager->DayTime(), day_time_day);
    t.Step(1, 0.25f);
    EXPECT_EQ(manager->DayTime(), day_time_night);
}

TEST_F(WaveManagerTest, APauseFreezesTheCountdownWhichResumesWhereItStopped) {
    Build([](Quorvel::WaveManager&, engine::Scene&) {});
    StepUntil([&] {
        // The countdown posts one update a frame, so thirty posts stop it about half a second in.
        return PostsNamed(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE).size() == 30;
    });
    manager->PauseWave();
    EXPECT_EQ(manager->State(), wave_manager_pause);
    t.Step(120, kDt);
    auto updates = PostsNamed(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE);
    ASSERT_EQ(updates.size(), 30u);
    const float before = updates.back().data.fParameter;
    manager->ResumeWave();
    t.Step(1, kDt);
    updates = PostsNamed(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE);
    ASSERT_EQ(updates.size(), 31u);
    // The value goes on by a single frame, so the 2 s of pause were not counted.
    EXPECT_FLOAT_EQ(updates.back().data.fParameter, before + kDt);
    EXPECT_EQ(updates.back().data.fParameter2, 6.0f);
}

// Real zombies: two weak templates (the second a strong zombie, to tell them apart), a wave
// asking for one every frame.
TEST_F(WaveManagerTest, NeverTheLastTemplateOrSpawnPointAndOnlyLivingZombiesUnderThemCount) {
    auto weak = t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieWeak");
    auto strong = t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieStrong");
    ASSERT_TRUE(weak && strong);
    Build([&](Quorvel::WaveManager& m, engine::Scene&) {
        // Replaces the blank template of the fixture; the authored weights are 0, so every request
        // takes from this weak list.
        m.Templates(enemy_type_zombie_weak) = {engine::Ref<engine::GameObject>(&weak->root()),
                                               engine::Ref<engine::GameObject>(&strong->root())};
        Quorvel::Wave authored;
        authored.waveTime = 1.0f;
        // Zero is not above 0.1, so growth leaves it at zero and the played wave keeps asking
        // every frame.
        authored.spawnColdTime = 0.0f;
        m.waves.push_back(std::move(authored));
    });
    StepUntil([&] { return manager->GetAliveCount() >= 6; });
    int zombies = 0;
    for (engine::GameObject* z : t.scene().ObjectsWithTag("Enemy")) {
        ++zombies;
        EXPECT_EQ(z->transform().parent(), &points[0]->transform()) << "never the last point";
        EXPECT_EQ(z->GetComponent<EnemyInfo>()->enemyType, enemy_type_zombie_weak)
            << "never the last template";
    }
    t.Step(1, kDt);
    const std::vector<engine::GameObject*> spawned = t.scene().ObjectsWithTag("Enemy");
    const int alive = static_cast<int>(spawned.size());
    EXPECT_EQ(manager->GetAliveCount(), alive);

    spawned[0]->GetComponent<AiController>()->SetCurActionType(ai_action_type_death);
    spawned[1]->SetActive(false);
    t->Instantiate(weak->root(), {-10.0f, 0.0f, 20.0f}, engine::Quat(1, 0, 0, 0));
    // No frame is stepped between these changes and the count, so the wave cannot add zombies and
    // the difference is exactly two. The third clone has no spawn point as parent, so it adds
    // nothing.
    EXPECT_EQ(manager->GetAliveCount(), alive - 2)
        << "dead, inactive and zombies outside the spawn points do not count";
    t->Destroy(*spawned[2]);
    // `spawned` still holds a pointer to the destroyed zombie after this frame, so the scene is
    // asked for a new list below.
    t.Step(1, kDt);
    int living = 0;  // the wave may have spawned more meanwhile
    for (engine::GameObject* z : t.scene().ObjectsWithTag("Enemy")) {
        const AiController* ai = z->GetComponent<AiController>();
        // Recounts by hand with the three conditions: active, under the first spawn point, and not
        // dead.
        living += z->activeInHierarchy() && z->transform().parent() == &points[0]->transform() &&
                          !ai->IsDeath()
                      ? 1
                      : 0;
    }
    EXPECT_EQ(manager->GetAliveCount(), living)
        << "a destroyed zombie counts no more once gone, and the others count on";
    EXPECT_EQ(manager->DayTime(), day_time_night);
}

TEST(StragglerRuleTest, AfterTheSpawningTheLongUnsensedAndTheLastFewHeadIn) {
    struct Row {
        float sinceSpawning;  // seconds since the wave finished spawning; -1 while it spawns
        float unsensed;       // seconds since the zombie last sensed the soldier
        int alive;
        bool heads;
    };
    // With stragglerTime 20 s and stragglerCount 5.
    const Row rows[] = {
        // Still spawning: nobody heads in, however long unseen or few are left.
        {-1.0f, 0.0f, 100, false},
        {-1.0f, 60.0f, 100, false},
        {-1.0f, 60.0f, 1, false},
        // Done: unseen for more than 20 s since the spawning ended.
        {0.0f, 60.0f, 100, false},
        {20.0f, 60.0f, 100, false},
        {20.01f, 60.0f, 100, true},
        {60.0f, 20.01f, 100, true},
        {60.0f, 20.0f, 100, false},
        {60.0f, 3.0f, 6, false},
        // Done, five or fewer left: all of them at once, seen lately or not.
        {0.0f, 0.0f, 5, true},
        {0.0f, 60.0f, 1, true},
        {60.0f, 0.0f, 5, true},
    };
    for (const Row& r : rows) {
        // Both clocks must be past 20 s: 60 s since spawning heads in with 20.01 s unsensed but
        // not with 20 s. The count is inclusive, 5 heads in and 6 does not, and -1 for a wave
        // still spawning overrules both.
        EXPECT_EQ(Quorvel::WaveManager::IsStraggler(r.sinceSpawning, r.unsensed, r.alive, 20.0f, 5),
                  r.heads)
            << "since spawning " << r.sinceSpawning << " s, unsensed " << r.unsensed << " s, alive "
            << r.alive;
    }
}

// Weak zombies from the spawn point 32 units from the soldier, a wall across the straight
// way between them; `waveTime` of the authored wave, which asks for one zombie every
// `interval` seconds (one in all by default).
class StragglerTest : public WaveManagerTest {
  protected:
    // Hides the fixture's Build, which is why the base version is called by its full name below.
    void Build(float waveTime, float interval = 1000.0f,
               const std::function<void(Quorvel::WaveManager&)>& configure = {}) {
        weak = t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieWeak");
        ASSERT_TRUE(weak);
        WaveManagerTest::Build([&](Quorvel::WaveManager& m, engine::Scene& scene) {
            // A list with a single template does spawn it, although in a list of two the last is
            // not picked.
            m.Templates(enemy_type_zombie_weak) = {engine::Ref<engine::GameObject>(&weak->root())};
            m.Templates(enemy_type_zombie_strong) = m.Templates(enemy_type_zombie_tank) =
                m.Templates(enemy_type_zombie_weak);
            Quorvel::Wave authored;
            // Normal growth multiplies the time by 1.2 before the wave is played, so dividing here
            // makes the played wave last `waveTime`.
            authored.waveTime = waveTime / 1.2f;
            authored.spawnColdTime = interval;
            m.waves.push_back(std::move(authored));
            // An empty std::function throws when called, so the default has to be skipped.
            if (configure) {
                configure(m);
            }
            auto& wall = scene.CreateObject("Wall");
            wall.SetLayer(t->settings().NameToLayer("Wall"));
            wall.transform().SetPosition({10.0f, 1.5f, 12.0f});
            // Spans x from -5 to 25 at z = 12. The straight line from the spawn point to the
            // origin crosses z = 12 at x = 9.6, well inside it.
            wall.AddComponent<engine::BoxCollider>().size = {30.0f, 3.0f, 0.5f};
            rig.world->waveManager = &m;  // where the zombies ask
        });
    }
    // The first zombie in the scene's list, or null while none has spawned.
    AiController* Zombie() {
        const std::vector<engine::GameObject*> zombies = t.scene().ObjectsWithTag("Enemy");
        return zombies.empty() ? nullptr : zombies.front()->GetComponent<AiController>();
    }
    // Held for the whole test, because the manager's templates refer to this prefab's root.
    std::shared_ptr<engine::Prefab> weak;
};

TEST_F(StragglerTest, TheLastZombieHeadsForTheSoldierAroundTheWallOnceTheWaveHasSpawned) {
    Build(1.0f);
    StepUntil([&] { return Zombie() != nullptr; });
    AiController* zombie = Zombie();
    ASSERT_NE(zombie, nullptr);
    bool inTheWall = false;
    float westmost = 100.0f;
    StepUntil(
        [&] {
            const engine::Vec3 at = zombie->transform().position();
            // Sampled on every frame, since the predicate runs before each step. The wall reaches
            // 0.25 to either side of z = 12, and 0.4 adds a small margin.
            inTheWall =
                inTheWall || (std::abs(at.z - 12.0f) < 0.4f && at.x > -5.0f && at.x < 25.0f);
            westmost = std::min(westmost, at.x);
            return zombie->ActionType() == ai_action_type_chase ||
                   zombie->ActionType() == ai_action_type_attack;
        },
        60.0f);
    EXPECT_FALSE(inTheWall);
    // By the wall's corners the west way is about 41.2 units and the east way about 41.7, so the
    // zombie must pass x = -5.
    EXPECT_LT(westmost, -5.0f) << "around the wall's west end, the short way";
    EXPECT_LT(engine::Magnitude(zombie->transform().position()), 10.5f) << "it saw him";
}

TEST_F(StragglerTest, BeforeTheLastFewAtMostStragglersAtOnceHeadIn) {
    // Ten zombies or more; 1 s unseen after the spawning makes each a straggler, two at a
    // time.
    Build(1.0f, 0.05f, [](Quorvel::WaveManager& m) {
        m.stragglerTime = 1.0f;
        // With 0 no living zombie meets the last-few rule, which would send them in together and
        // hide the limit of two.
        m.stragglerCount = 0;
        m.stragglersAtOnce = 2;
    });
    // One request every 0.05 s over 1 s gives about twenty, so there are far more candidates than
    // places.
    StepUntil([&] { return manager->GetAliveCount() >= 10; });
    int most = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        t.Step(1, kDt);
        int heading = 0;
        for (engine::GameObject* z : t.scene().ObjectsWithTag("Enemy")) {
            heading += z->GetComponent<AiController>()->IsHeading() ? 1 : 0;
        }
        most = std::max(most, heading);
    }
    // The largest number seen on any frame: equality shows both that the limit is reached and that
    // it is not passed.
    EXPECT_EQ(most, 2);
}

TEST_F(StragglerTest, WhileTheWaveSpawnsAZombieWandersWithoutAPath) {
    // The wave goes on spawning for the whole test, so its lone zombie must not head in, though by
    // number alone it would be one of the last few.
    Build(1000.0f);
    StepUntil([&] { return Zombie() != nullptr; });
    AiController* zombie = Zombie();
    ASSERT_NE(zombie, nullptr);
    const auto* agent = zombie->GetComponent<engine::NavMeshAgent>();
    for (int frame = 0; frame < 40 * 60; ++frame) {  // 40 s, twice the unsensed time
        t.Step(1, kDt);
        ASSERT_EQ(zombie->ActionType() == ai_action_type_patrol && agent->hasPath(), false)
            << "headed in at " << t->time().time << " s";
    }
    // Shows that the zombie really went unsensed for longer than the 20 s rule, so the check above
    // was put to the test.
    EXPECT_GT(zombie->UnsensedTime(), 30.0f);
}

}  // namespace
}  // namespace nftest
