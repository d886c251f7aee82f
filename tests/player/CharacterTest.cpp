// The character's guns, weapon layers and grips, blood with its damage and death news,
// the aim stick's shoot direction and the voice picks.

#include <gtest/gtest.h>

#include <set>

#include "foundation/MessageCenter.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "player/ActorMouth.h"
#include "player/CharacterAim.h"
#include "support/PlayerRig.h"
#include "support/WeaponRig.h"
#include "weapons/AiAutoAim.h"

namespace nftest {
namespace {

// Drives one player character through a real engine, frame by frame, and checks what its parts
// report. SetUp builds the player first, because the pools are handed to the game world that the
// rig creates, then subscribes to the damage and death messages and runs one frame before a test
// body starts. Each message appends its name to a list, so tests can compare both the kind and the
// order of the news. The callbacks hold a pointer to the fixture, so TearDown must unsubscribe
// them before it is destroyed.
class CharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Character", [&](engine::Scene& s) {
            rig.Build(s);
            pools.Build(s, *rig.world);
            rig.root->AddComponent<AiAutoAim>();
            listener = &s.CreateObject("Listener");
        });
        for (const char* name : {"NOTIFICATION_ON_PLAYER_DAMAGE", "NOTIFICATION_ON_PLAYER_DEATH"}) {
            Quorvel::MessageCenter::AddMessageObserver(
                *listener, name, [this, n = std::string(name)](const Quorvel::MessageObject*) {
                    posts.push_back(n);
                });
        }
        t.Step();
    }
    void TearDown() override { Quorvel::MessageCenter::RemoveAllObservers(*listener); }

    float Weight(const char* layer) const {
        return rig.animator->GetLayerWeight(rig.animator->GetLayerIndex(layer));
    }

    TestEngine t;
    PlayerRig rig;
    WeaponRig pools;
    engine::GameObject* listener = nullptr;
    std::vector<std::string> posts;
};

TEST_F(CharacterTest, StartsWithTheRifleShownOnItsLayerAndGrips) {
    EXPECT_EQ(rig.character->CurrentWeapon(), rig.rifle);
    EXPECT_TRUE(rig.rifle->gameObject().activeSelf());
    EXPECT_FALSE(rig.pistol->gameObject().activeSelf());
    EXPECT_EQ(Weight("RifleLayer"), 1.0f);
    EXPECT_EQ(Weight("PistolLayer"), 0.0f);
    EXPECT_EQ(rig.handTargetL->transform().position(), rig.rifleGripL->transform().position());
}

TEST_F(CharacterTest, SwitchingWeaponsMovesLayersAndGrips) {
    rig.character->SetWeapon(weapon_type_pistol);
    // A frame runs after the switch, so the hand target has moved to the new grip by the time it
    // is compared.
    t.Step();
    EXPECT_EQ(rig.character->CurrentWeapon(), rig.pistol);
    EXPECT_FALSE(rig.rifle->gameObject().activeSelf());
    EXPECT_EQ(Weight("PistolLayer"), 1.0f);
    EXPECT_EQ(Weight("RifleLayer"), 0.0f);
    EXPECT_EQ(rig.handTargetL->transform().position(), rig.pistolGripL->transform().position());

    // No shotgun: the pistol stays shown, but the rifle layer and grips are used.
    rig.character->SetWeapon(weapon_type_shortgun);
    t.Step();
    EXPECT_EQ(rig.character->CurrentWeapon(), rig.pistol);
    EXPECT_TRUE(rig.pistol->gameObject().activeSelf());
    EXPECT_EQ(Weight("RifleLayer"), 1.0f);
    EXPECT_EQ(Weight("PistolLayer"), 0.0f);
    EXPECT_EQ(rig.handTargetL->transform().position(), rig.rifleGripL->transform().position());
}

TEST_F(CharacterTest, ShootFiresTheCurrentGunAndFindsItsAutoAim) {
    EXPECT_EQ(rig.character->AutoAim(), rig.root->GetComponent<AiAutoAim>());
    const int rifleFull = rig.rifle->weaponClip.LeftBullet();
    // No frame runs between the two calls, so no game time passes in which the gun could cool. The
    // pistol keeps its full clip because only the current gun fires.
    rig.character->Shoot();
    rig.character->Shoot();  // cooling: the second call changes nothing
    EXPECT_EQ(rig.rifle->weaponClip.LeftBullet(), rifleFull - 1);
    EXPECT_EQ(rig.pistol->weaponClip.LeftBullet(), rig.pistol->weaponClip.clipSize);
}

TEST_F(CharacterTest, BloodReportsDamageAndOneDeath) {
    ActorBlood& blood = *rig.blood;
    blood.OnDamage(30);
    EXPECT_EQ(blood.CurBlood(), 70);
    EXPECT_EQ(posts, (std::vector<std::string>{"NOTIFICATION_ON_PLAYER_DAMAGE"}));
    // 70 + 50 would be 120, so the remedy stops at the full 100.
    blood.OnRemedy(50);
    EXPECT_EQ(blood.CurBlood(), 100);

    posts.clear();
    // 100 - 80 leaves 20 and posts damage. The next 30 is more than is left, so the blood stops at
    // 0 and death is posted in place of damage.
    blood.OnDamage(80);
    blood.OnDamage(30);
    EXPECT_EQ(blood.CurBlood(), 0);
    EXPECT_FALSE(rig.character->IsAlive());
    EXPECT_TRUE(rig.animator->IsTriggerSet("Die"));
    EXPECT_EQ(Weight("RifleLayer"), 0.0f);
    // A hit on a dead character still posts damage but no second death, which gives the third
    // entry in the list below.
    blood.OnDamage(30);
    EXPECT_EQ(blood.CurBlood(), 0);
    EXPECT_EQ(posts, (std::vector<std::string>{"NOTIFICATION_ON_PLAYER_DAMAGE",
                                               "NOTIFICATION_ON_PLAYER_DEATH",
                                               "NOTIFICATION_ON_PLAYER_DAMAGE"}));
    blood.OnRemedy(10);
    EXPECT_EQ(blood.CurBlood(), 10) << "a remedy raises the blood but revives nothing";
}

TEST_F(CharacterTest, DamageEqualToFullBloodKillsAndInactiveBloodIgnoresEverything) {
    // A hit of exactly the full blood is fatal, and no damage message goes with the death.
    rig.blood->OnDamage(100);
    EXPECT_EQ(posts, (std::vector<std::string>{"NOTIFICATION_ON_PLAYER_DEATH"}));
    // From here the remedy leaves the blood at 0 and the hit adds no message, so the count of
    // posts stays at one.
    rig.blood->isActive = false;
    rig.blood->OnRemedy(50);
    rig.blood->OnDamage(5);
    EXPECT_EQ(rig.blood->CurBlood(), 0);
    EXPECT_EQ(posts.size(), 1u);
}

TEST_F(CharacterTest, AimStickSetsTheShootDirectionBeyondItsThreshold) {
    struct Case {
        engine::Vec2 stick;
        engine::Vec3 shoot;
    };
    // The sticks are about 0.71, 0.54 and 1 long: the first and last pass unscaled, the middle one
    // gives no direction at all. Stick x becomes world x and stick y becomes world z.
    for (const Case& c : {Case{{0.5f, 0.5f}, {0.5f, 0, 0.5f}}, Case{{0.5f, 0.2f}, {0, 0, 0}},
                          Case{{-1, 0}, {-1, 0, 0}}}) {
        rig.SetStick(*t, engine::JoystickRole::Aim, c.stick, true);
        t.Step();
        EXPECT_EQ(rig.blackboard->ShootDir(), c.shoot);
    }
}

// Holding W under key bindings read from the settings file: a binding whose key another
// action holds is refused with one line, and the action it names answers to its default
// keys again; two bindings claiming one key are both refused.
TEST_F(CharacterTest, HoldingWMovesOrFiresAsTheFilesBindingsLeaveIt) {
    using Keys = std::vector<engine::ActionBinding>;
    struct Case {
        const char* name;
        Keys keys;
        bool moves;  // else W fires
        std::vector<std::string> refused;
    };
    // The outcome must not depend on the order of the list. In the last case Fire comes first and
    // asks for W, which MoveUp holds by default, yet it is accepted because MoveUp's own entry
    // gives W up.
    const Case cases[] = {
        {"no bindings", {}, true, {}},
        {"W claimed twice", {{"Fire", {"W"}}, {"MoveUp", {"W"}}}, true, {"Fire", "MoveUp"}},
        {"listed the other way", {{"MoveUp", {"W"}}, {"Fire", {"W"}}}, true, {"MoveUp", "Fire"}},
        {"Fire takes MoveUp's key", {{"Fire", {"W"}}}, true, {"Fire"}},
        {"MoveUp moves off W first", {{"Fire", {"W"}}, {"MoveUp", {"I"}}}, false, {}},
    };
    // Feeds a single press or release. W counts as held from one to the other, so one press lasts
    // through all the frames stepped between them.
    const auto key = [&](bool down) {
        engine::Input::Of(*t).Feed(
            {down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp,
             static_cast<int>(engine::KeyCode::W)});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases may have walked the soldier away, and the checks below measure z from 0.
        rig.root->transform().SetPosition({0, 0, 0});
        t.Step(130);  // the last case's reload ends
        engine::UserSettings file;
        file.controls.keys = c.keys;
        // The capture has to exist before the settings are applied, since the refusals are logged
        // while they are taken in.
        engine::LogCapture log;
        engine::Settings::Of(*t).Use(file);
        std::vector<std::string> refused;  // the actions the lines name, in order
        for (const std::string& line : log.errors) {
            EXPECT_NE(line.find("; using the default"), std::string::npos) << line;
            // 14 is the length of "controls.keys.", so the name runs from there to the next colon:
            // "controls.keys.Fire:" gives "Fire".
            const std::size_t at = line.find("controls.keys.") + 14;
            refused.push_back(line.substr(at, line.find(':', at) - at));
        }
        EXPECT_EQ(refused, c.refused);
        // Read after the long wait, so a reload from the case before cannot change the count
        // during the measurement.
        const int full = rig.rifle->weaponClip.LeftBullet();
        key(true);
        // 30 frames of 0.02 s hold the key for 0.6 s, enough to walk more than one unit or to fire
        // at least once.
        t.Step(30);
        const float z = rig.root->transform().position().z;
        const int left = rig.rifle->weaponClip.LeftBullet();
        // The position and the bullets are already read. Without this release W would stay down
        // through the next case's wait, walking or firing before its bindings apply.
        key(false);
        t.Step();
        if (c.moves) {
            EXPECT_GT(z, 1.0f) << "W moves the soldier forward";
            EXPECT_EQ(left, full) << "and fires nothing";
        } else {
            EXPECT_NEAR(z, 0.0f, 0.05f);
            EXPECT_LT(left, full) << "W fires";
        }
    }
}

TEST_F(CharacterTest, VoicePicksNeverChooseTheLastOfSeveralClips) {
    auto& mouthObject = t.scene().CreateObject("Mouth");
    auto& source = mouthObject.AddComponent<engine::AudioSource>();
    auto& mouth = mouthObject.AddComponent<ActorMouth>();
    mouth.audioSource = &source;
    for (const char* name :
         {"sounds/zombie_damage_0", "sounds/zombie_damage_1", "sounds/zombie_damage_2"}) {
        mouth.damageSpeeks.push_back(t->resources().Load<engine::AudioClip>(name));
    }
    auto& audio = engine::Audio::Of(*t);
    // Drops sounds played earlier, so the set below holds nothing but this mouth's picks.
    audio.ClearPlayed();
    // With so many picks, both allowed clips turn up and a pick of the third would almost surely
    // show. The set comparison checks both at once.
    for (int i = 0; i < 200; ++i) {
        mouth.PlayDamageSpeek();
    }
    std::set<std::string> played;
    for (const auto& sound : audio.played()) {
        EXPECT_TRUE(sound.oneShot);
        played.insert(std::string(sound.clip));
    }
    EXPECT_EQ(played, (std::set<std::string>{"sounds/zombie_damage_0", "sounds/zombie_damage_1"}));
    mouth.PlayDeathSpeek();  // no clips: nothing, no crash
}

}  // namespace
}  // namespace nftest
