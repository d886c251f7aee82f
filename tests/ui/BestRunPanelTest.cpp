// The best-run lines: a death compares the run with the stored record, keeps it when it is
// better and says "NEW BEST!" only then; the start screen shows the stored record.

#include <gtest/gtest.h>

#include <optional>

#include "HudRig.h"
#include "enemies/EnemyInfo.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "support/TempDataHome.h"
#include "ui/BestRunPanel.h"

namespace nftest {
namespace {

// Each case plays the same run over a different stored record, then checks both the label and the
// file. With {1, 1} stored the two kills win, so the label says "NEW BEST!" and the file becomes
// {1, 2}; with {2, 0} stored both stay at the old record.
TEST(BestRunPanelTest, ADeathKeepsABetterRunAndSaysNewBestOnlyThen) {
    struct Case {
        std::optional<BestRun> stored;
        bool newBest;
    };
    // The run: the first night, two kills.
    const Case cases[] = {
        {std::nullopt, true},   {BestRun{1, 1}, true},  {BestRun{1, 2}, false},  // a tie
        {BestRun{1, 5}, false}, {BestRun{2, 0}, false},  // more nights beat more kills
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->Describe() : "no record");
        // Comes before the path lookup and the rig, so both see the temporary folder, and is
        // destroyed after the rig. Its constructor empties the folder, so no record carries over
        // from the case before.
        TempDataHome home("nightfall-best-run-panel-test");
        const std::filesystem::path file = BestRun::DefaultFile();
        if (c.stored) {
            ASSERT_TRUE(c.stored->Save(file));
        }
        HudRig h;
        BestRunPanel* panel = nullptr;
        engine::Label* runText = nullptr;
        engine::Label* bestText = nullptr;
        h.Load([&](HudRig& r, engine::Scene& s) {
            panel = &s.CreateObject("BestRun").AddComponent<BestRunPanel>();
            // The chained assignment gives the panel and the test the same label.
            panel->runText = runText =
                &s.CreateObject("Run", &r.gameOver->transform()).AddComponent<engine::Label>();
            panel->bestText = bestText =
                &s.CreateObject("Best", &r.gameOver->transform()).AddComponent<engine::Label>();
            s.CreateObject("Zombie").AddComponent<EnemyInfo>().enemyType = enemy_type_zombie_weak;
        });
        // One frame lets the first night begin, so the kills below count towards night 1.
        h.t.Step();
        ASSERT_EQ(h.waves->NightNumber(), 1);
        // The same zombie is reported twice, and each report counts as a kill, which gives the "2
        // KILLS" below.
        h.kills->KillEnemy(*h.t.scene().Find("Zombie"));
        h.kills->KillEnemy(*h.t.scene().Find("Zombie"));

        // Only the message is posted; no player is actually killed here.
        Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_PLAYER_DEATH);
        h.t.Step();
        EXPECT_TRUE(h.gameOver->activeSelf());
        EXPECT_EQ(runText->text, "NIGHT 1 \u00B7 2 KILLS");
        EXPECT_TRUE(bestText->gameObject().activeSelf());
        // Reading c.stored is valid here, because the one case without a record has newBest set
        // and takes the other branch.
        const BestRun kept = c.newBest ? BestRun{1, 2} : *c.stored;
        EXPECT_EQ(bestText->text, c.newBest ? "NEW BEST!" : "BEST: " + kept.Describe());
        // Read back from disk, so the check covers what was saved and not only what the panel
        // shows.
        const std::optional<BestRun> after = BestRun::Load(file);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->night, kept.night);
        EXPECT_EQ(after->kills, kept.kills);
    }
}

// The record's label on the real start screen, hidden without a record.
TEST(BestRunPanelTest, TheStartScreenShowsTheStoredRecord) {
    TempDataHome home("nightfall-best-run-start-test");
    // Returns a reference into the engine's scene, so the engine must outlive its use. The check
    // is an EXPECT because ASSERT macros only work in functions that return void.
    const auto bestLabel = [](TestEngine& t) -> const engine::Label& {
        t->LoadSceneNow("StartScene2");
        t.Step();
        const BestRunPanel* panel = t.scene().FindObjectOfType<BestRunPanel>();
        EXPECT_TRUE(panel != nullptr && panel->bestText);
        return *panel->bestText;
    };
    {
        // The scope ends this engine before the record is written, so the second engine starts
        // afresh and has to read the file.
        TestEngine t;
        EXPECT_FALSE(bestLabel(t).gameObject().activeSelf()) << "no record yet";
    }
    // The outer parentheses keep the comma inside the braces from splitting the macro's argument.
    ASSERT_TRUE((BestRun{4, 612}).Save(BestRun::DefaultFile()));
    TestEngine t;
    const engine::Label& best = bestLabel(t);
    EXPECT_TRUE(best.gameObject().activeInHierarchy());
    EXPECT_EQ(best.text, "BEST: NIGHT 4 \u00B7 612 KILLS");
}

}  // namespace
}  // namespace nftest
