// The run's log file: buffered until an error line or a flush, rotated at its bound, and the
// last run's file kept as NAME.1.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/LogFile.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::LogFile;
using engine::LogLevel;

// Reads the log back through a second stream between writes, so a check sees just what has reached
// the file and not what LogFile still buffers. Each test gets a fresh folder in SetUp, removed
// again in TearDown, and opens its LogFile in an inner scope, whose end closes it before the last
// check.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs and tests that overlap out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("nightfall-logfile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = dir / "nightfall.log";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path path;
};

TEST_F(LogFileTest, LinesWaitInTheBufferUntilAnErrorLineAFlushOrTheClose) {
    {
        LogFile file(path);
        ASSERT_TRUE(file.IsOpen());
        file.Write(LogLevel::Debug, "input event!!");
        file.Write(LogLevel::Info, "Scene loaded: GameScene\n");
        EXPECT_EQ(Slurp(path), "");
        file.Write(LogLevel::Error, "bad");
        EXPECT_EQ(Slurp(path), "D input event!!\nI Scene loaded: GameScene\nE bad\n");
        file.Write(LogLevel::Info, "after");
        LogFile::FlushOpenFiles();  // what the crash handlers call
        EXPECT_EQ(Slurp(path).substr(Slurp(path).size() - 8), "I after\n");
        file.Write(LogLevel::Info, "last");
    }
    EXPECT_NE(Slurp(path).find("I last\n"), std::string::npos);
}

TEST_F(LogFileTest, PastItsBoundTheFileMovesToNameDotOneAndStartsAfresh) {
    std::ofstream(path) << "I the last run\n";
    {
        LogFile file(path, 40);
        // += appends to the file name without a separator, giving nightfall.log.1.
        EXPECT_EQ(Slurp(fs::path(path) += ".1"), "I the last run\n") << "kept at start";
        file.Write(LogLevel::Info, "0123456789");       // 13 bytes
        file.Write(LogLevel::Info, "abcdefghij");       // 26
        file.Write(LogLevel::Info, "ABCDEFGHIJK");      // 40, exactly the bound: kept
        // Each line costs its text plus 3: level letter, space and newline. This one is 14 + 3 =
        // 17, and 40 + 17 = 57.
        file.Write(LogLevel::Debug, "over the bound");  // would make 57: rotates first
        file.Flush();
        EXPECT_EQ(Slurp(fs::path(path) += ".1"), "I 0123456789\nI abcdefghij\nI ABCDEFGHIJK\n");
        EXPECT_EQ(Slurp(path), "D over the bound\n");
    }
    EXPECT_FALSE(fs::exists(fs::path(path) += ".2")) << "one old file only";
}

}  // namespace
}  // namespace nftest
