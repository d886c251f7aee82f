// The state trace read back: every `interval` frames one record of the player's blood, gun
// and clip as they stand, the pistol's unlimited ammunition as -1 and no gun as 0.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>

#include "game/StateTracer.h"
#include "platform/core/Trace.h"
#include "support/PlayerRig.h"
#include "support/TestEngine.h"
#include "support/WeaponRig.h"

namespace nftest {
namespace {

class StateTracerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sink = engine::Trace::AddSink([this](const engine::TraceRecord& r) {
            if (r.type != "state") {
                return;
            }
            ++records;
            for (const auto& [key, value] : r.fields) {
                if (const int* n = std::get_if<int>(&value)) {
                    last[key] = *n;
                }
            }
        });
    }
    void TearDown() override { engine::Trace::RemoveSink(sink); }

    void Load(bool withGuns) {
        t.LoadScene("State", [&](engine::Scene& s) {
            rig.Build(s);
            pools.Build(s, *rig.world);
            rig.rifle->weaponClip.clipSize = 30;
            if (!withGuns) {
                rig.character->allWeapons.clear();
            }
            s.CreateObject("Tracer").AddComponent<StateTracer>().interval = 3;
        });
    }

    TestEngine t;
    PlayerRig rig;
    WeaponRig pools;
    int sink = 0;
    int records = 0;
    std::map<std::string, int> last;  // the last state record's whole-number fields
};

TEST_F(StateTracerTest, EachRecordHoldsTheBloodGunAndClipAsTheyStand) {
    Load(true);
    t.Step(9);
    EXPECT_EQ(records, 3) << "one record every third frame";
    EXPECT_EQ(last["weapon"], weapon_type_rifle) << "the character starts with the rifle";
    EXPECT_EQ(last["clip"], 30);
    EXPECT_EQ(last["blood"], 100);

    struct Case {
        const char* change;
        void (*apply)(PlayerRig&);
        int weapon;
        int clip;
        int blood;
    };
    const Case cases[] = {
        {"a shot", [](PlayerRig& r) { r.rifle->Shoot(); }, weapon_type_rifle, 29, 100},
        {"a blow", [](PlayerRig& r) { r.blood->OnDamage(15); }, weapon_type_rifle, 29, 85},
        {"another shot", [](PlayerRig& r) { r.rifle->Shoot(); }, weapon_type_rifle, 28, 85},
        {"the pistol", [](PlayerRig& r) { r.character->SetWeapon(weapon_type_pistol); },
         weapon_type_pistol, -1, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(rig);
        t.Step(3);
        EXPECT_EQ(last["weapon"], c.weapon);
        EXPECT_EQ(last["clip"], c.clip);
        EXPECT_EQ(last["blood"], c.blood);
    }
}

TEST_F(StateTracerTest, WithoutAGunTheRecordSaysNone) {
    Load(false);
    t.Step(3);
    ASSERT_EQ(records, 1);
    EXPECT_EQ(last["weapon"], -1);
    EXPECT_EQ(last["clip"], 0);
    EXPECT_EQ(last["night"], 0) << "no wave manager";
    EXPECT_EQ(last["chips"], 0) << "no backpack";
}

}  // namespace
}  // namespace nftest
