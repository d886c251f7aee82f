// Replacing a file all at once: the new text reaches the file's name through a new file
// renamed over it, so a write that fails part-way leaves the old text whole.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/AtomicFile.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("nightfall-atomic-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "best.json";
        std::ofstream(file, std::ios::binary) << kOld;
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static constexpr const char* kOld = "{\"night\": 3}\n";
    fs::path dir;
    fs::path file;
};

TEST_F(AtomicFileTest, TheNewTextIsANewFileRenamedOverTheOld) {
    // A second name for the old file: a write in place would change what it shows too.
    const fs::path before = dir / "before.json";
    fs::create_hard_link(file, before);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "{\"night\": 4}\n", error)) << error;
    EXPECT_EQ(Slurp(file), "{\"night\": 4}\n");
    EXPECT_EQ(Slurp(before), kOld) << "the old file was written in place";
    EXPECT_FALSE(fs::exists(dir / "best.json.tmp"));

    // Into a folder that is not there yet.
    ASSERT_TRUE(AtomicFile::Write(dir / "new" / "settings.json", "{}", error)) << error;
    EXPECT_EQ(Slurp(dir / "new" / "settings.json"), "{}");
}

TEST_F(AtomicFileTest, AWriteThatFailsPartWayLeavesTheOldTextWhole) {
    // A full disk, as the process's file size limit: writes past 8 bytes fail (EFBIG).
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldAction = {};
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &oldAction), 0);
    rlimit oldLimit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    limit.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);

    std::string error;
    const bool written = AtomicFile::Write(file, std::string(4096, 'x'), error);

    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    ASSERT_EQ(::sigaction(SIGXFSZ, &oldAction, nullptr), 0);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("best.json"), std::string::npos) << error;
    EXPECT_EQ(Slurp(file), kOld);
    EXPECT_FALSE(fs::exists(dir / "best.json.tmp")) << "the part written is removed";
}

}  // namespace
}  // namespace nftest
