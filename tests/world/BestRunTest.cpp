// The best-run record: which run beats which, the file's round trip, and files that read as
// no record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDataHome.h"
#include "world/BestRun.h"

namespace nftest {
namespace {

TEST(BestRunTest, MoreNightsWinThenMoreKills) {
    struct Case {
        BestRun run;
        std::optional<BestRun> best;
        bool better;
    };
    const Case cases[] = {
        {BestRun{1, 0}, std::nullopt, true},      // the first run is a record
        {BestRun{3, 10}, BestRun{2, 900}, true},  // nights count first
        {BestRun{2, 900}, BestRun{3, 10}, false},
        {BestRun{3, 11}, BestRun{3, 10}, true},   // then kills
        {BestRun{3, 10}, BestRun{3, 10}, false},  // a tie does not beat it
        {BestRun{3, 9}, BestRun{3, 10}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.run.IsBetter(c.best), c.better)
            << c.run.Describe() << " against " << (c.best ? c.best->Describe() : "none");
    }
    EXPECT_EQ((BestRun{3, 498}).Describe(), "NIGHT 3 \u00B7 498 KILLS");
    EXPECT_EQ((BestRun{1, 1}).Describe(), "NIGHT 1 \u00B7 1 KILL");
}

class BestRunFileTest : public ::testing::Test {
  protected:
    TempDataHome home{"nightfall-best-run-test"};
    std::filesystem::path file = BestRun::DefaultFile();
    engine::LogCapture log;
};

TEST_F(BestRunFileTest, SavedRecordLoadsBackAndAMissingFileIsNoRecord) {
    EXPECT_EQ(file, home.folder / "nightfall" / "best.json");
    EXPECT_FALSE(BestRun::Load(file));
    EXPECT_TRUE(log.lines.empty()) << "a missing file is simply no record";

    ASSERT_TRUE((BestRun{4, 612}).Save(file));
    ASSERT_TRUE((BestRun{5, 7}).Save(file));  // replaces the old one
    const std::optional<BestRun> loaded = BestRun::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->night, 5);
    EXPECT_EQ(loaded->kills, 7);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BestRunFileTest, EachDifficultyKeepsItsOwnRecordAndTheOldFormIsNormals) {
    std::ofstream(file) << R"({"night": 3, "kills": 563})";
    ASSERT_TRUE(BestRun::Load(file, "normal"));
    EXPECT_EQ(BestRun::Load(file, "normal")->kills, 563) << "the single-record form is Normal's";
    EXPECT_FALSE(BestRun::Load(file, "easy")) << "no Easy record yet";

    ASSERT_TRUE((BestRun{5, 900}).Save(file, "easy"));
    ASSERT_TRUE((BestRun{2, 40}).Save(file, "hard"));
    ASSERT_TRUE((BestRun{4, 700}).Save(file));  // Normal, replacing only its own
    struct Case {
        const char* difficulty;
        std::int32_t night, kills;
    };
    for (const Case c : {Case{"normal", 4, 700}, Case{"easy", 5, 900}, Case{"hard", 2, 40}}) {
        const std::optional<BestRun> loaded = BestRun::Load(file, c.difficulty);
        ASSERT_TRUE(loaded) << c.difficulty;
        EXPECT_EQ(loaded->night, c.night) << c.difficulty;
        EXPECT_EQ(loaded->kills, c.kills) << c.difficulty;
    }
    EXPECT_TRUE(log.lines.empty());

    // A file with Easy's record only is no Normal record, and no fault.
    std::ofstream(file, std::ios::trunc) << R"({"easyNight": 2, "easyKills": 9})";
    EXPECT_FALSE(BestRun::Load(file));
    EXPECT_EQ(BestRun::Load(file, "easy")->night, 2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BestRunFileTest, ABadFileIsNoRecordWithOneLineNamingIt) {
    const char* bad[] = {
        "{\"night\": 3, \"kills\"",               // cut short
        "[3, 498]",                               // not an object
        "{\"night\": 3}",                         // kills missing
        "{\"night\": \"3\", \"kills\": 498}",     // a string
        "{\"night\": 3, \"kills\": -1}",          // negative
        "{\"night\": 3.5, \"kills\": 498}",       // not whole
        "{\"night\": 3, \"kills\": 9999999999}",  // too large
        "{\"night\": 3, \"kills\": 1e999}"        // too large for a double
    };
    for (const char* text : bad) {
        std::ofstream(file) << text;
        log.Clear();
        EXPECT_FALSE(BestRun::Load(file)) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_EQ(log.lines.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    }
}

// The first record saved over a file the game cannot read keeps that file aside, one name
// per file, with one line; a record that is a symbolic link is written through it.
TEST_F(BestRunFileTest, AnUnreadableFileIsKeptAsideWhenARecordIsSaved) {
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const char* bad[] = {R"({"night": 4.0, "kills": 612})", R"({"night": 4})"};
    for (int n = 0; n < 2; ++n) {
        std::ofstream(file) << bad[n];
        log.Clear();
        EXPECT_FALSE(BestRun::Load(file));
        ASSERT_TRUE((BestRun{1, 65 + n}).Save(file));
        ASSERT_EQ(log.errors.size(), 2u) << "no record, then kept aside";
        const std::string kept = file.string() + (n == 0 ? ".bad" : ".bad.1");
        EXPECT_NE(log.errors[1].find("kept as " + kept + ","), std::string::npos) << log.errors[1];
        EXPECT_EQ(read(kept), bad[n]);
        ASSERT_TRUE(BestRun::Load(file));
        EXPECT_EQ(BestRun::Load(file)->kills, 65 + n);
    }
    log.Clear();
    ASSERT_TRUE((BestRun{2, 3}).Save(file));
    EXPECT_TRUE(log.lines.empty()) << "a good record is replaced quietly";

    const std::filesystem::path target = home.folder / "records" / "mine.json";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::remove(file);
    std::filesystem::create_symlink(target, file);
    ASSERT_TRUE((BestRun{3, 4}).Save(file));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    ASSERT_TRUE(BestRun::Load(target));
    EXPECT_EQ(BestRun::Load(target)->night, 3);
}

}  // namespace
}  // namespace nftest
