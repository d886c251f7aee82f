// The crash-report client: fatal reports from an uncaught exception and a fatal signal
// (written by a child process that dies of it), non-fatal reports for caught errors once per
// message, and the folder's bounds (count and size, oldest first).

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/crash/CrashReportClient.h"
#include "support/Sanitizers.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::CrashReportClient;

// Runs the crash-report client on a temporary folder and reads back the text files it leaves
// there. Fatal reports are written by a death-test child that calls Start and then crashes, while
// the parent inspects the folder both share. Non-fatal reports are written in the test process
// itself through ReportCaughtError. The checks rely on file names sorting from oldest to newest,
// and the fixture's old reports are named to fit that order.
constexpr char kAppId[] = "0123456789";

void ThrowTableMissing() {
    throw std::runtime_error("zombie table missing");
}
// Reading the pointer through volatile hides the target from the compiler, so it cannot work out
// that the noexcept caller below always throws.
void (*volatile thrower)() = ThrowTableMissing;
// An exception nobody catches, as one leaving the frame loop would be.
void ThrowUncaught() noexcept {
    // The exception meets the noexcept boundary and the runtime calls std::terminate. Without that
    // boundary it would unwind into the death test, which catches exceptions itself, and no
    // SIGABRT would follow.
    thrower();
}
void RaiseSegv() {
    std::raise(SIGSEGV);
}

class CrashReportClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart. The death-test child has to use the value
        // computed here in the parent; one computed again in the child would hold another pid and
        // name another folder.
        dir = fs::temp_directory_path() /
              ("nightfall-crash-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The client is static and outlives the fixture, so it is stopped before the folder it
        // writes to is deleted.
        CrashReportClient::Shutdown();
        fs::remove_all(dir);
    }

    void Start() {
        // The folder is set before the client starts, because starting already trims it: the size
        // test finds a report gone as soon as Start returns.
        CrashReportClient::SetReportFolder(dir);
        CrashReportClient::SetDebugMode(true);
        CrashReportClient::Initialise(kAppId);
        CrashReportClient::EnableUncaughtErrorHandler();
    }
    // A report of an earlier run: its name sorts before anything written now.
    fs::path OldReport(int n, std::uintmax_t bytes = 100) {
        // Eleven zeros and one digit make a twelve-digit number, so n must stay within 0 to 9.
        // With n = 10 the name would have thirteen digits and sort before that of n = 2.
        const fs::path path = dir / ("crash-00000000000" + std::to_string(n) + "-0000-1.txt");
        std::ofstream(path) << "old report " << n << '\n';
        // The temporary stream above has closed by now, so its text is on file before the size
        // changes. Growing the file fills it with zero bytes, which gives a report of 8 MiB
        // without writing that much text.
        fs::resize_file(path, bytes);
        return path;
    }
    std::vector<fs::path> Reports() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with("crash-")) {
                found.push_back(entry.path());
            }
        }
        // Directory iteration has no defined order. After sorting, front() is the oldest report
        // and back() the newest.
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path);
        // A file that cannot be opened gives an empty string, so the searches in it fail as
        // ordinary expectations.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

TEST_F(CrashReportClientTest, FatalErrorsWriteAReportBeforeTheProcessDies) {
    struct Case {
        const char* name;
        void (*crash)();
        int signal;
        const char* error;
    };
    const Case cases[] = {
        {"uncaught exception", ThrowUncaught, SIGABRT, "uncaught exception: zombie table missing"},
        {"fatal signal", RaiseSegv, SIGSEGV, "fatal signal SIGSEGV (11)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (kAddressSanitizer && c.signal == SIGSEGV) {
            continue;  // the sanitizer takes the signal before our handler
        }
        // The previous case left its own report here, so each case starts again from exactly five
        // old ones.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int i = 1; i <= 5; ++i) {
            OldReport(i);  // a full folder: the oldest makes room
        }
        // The block runs only in the child, so the parent's client stays unstarted and the second
        // case begins as fresh as the first. The child must die of the signal itself, not exit
        // with a code, and the text is matched against its stderr, so the handler has to log
        // before the process ends.
        EXPECT_EXIT(
            {
                Start();
                engine::Log::Info("wave 3 begins");
                c.crash();
            },
            ::testing::KilledBySignal(c.signal), "CrashReport: wrote fatal report");

        const std::vector<fs::path> reports = Reports();
        // Five old reports and the new one make six, so number 1 is removed and number 2 becomes
        // the oldest.
        ASSERT_EQ(reports.size(), 5u);
        EXPECT_EQ(reports.front().filename(), "crash-000000000002-0000-1.txt");
        const std::string report = Slurp(reports.back());
        EXPECT_NE(report.find("kind: fatal\n"), std::string::npos) << report;
        EXPECT_NE(report.find("time: 2"), std::string::npos) << report;
        EXPECT_NE(report.find("build: " + std::string(engine::BuildInfo::Summary()) + "\n"),
                  std::string::npos);
        EXPECT_NE(report.find("identifier: 0123456789\n"), std::string::npos);
        EXPECT_NE(report.find("error: " + std::string(c.error) + "\n"), std::string::npos)
            << report;
        const std::size_t stack = report.find("stack:\n");
        ASSERT_NE(stack, std::string::npos);
        // "stack:\n" is seven characters long, so this is the first character of the trace.
        EXPECT_NE(report[stack + 7], '\n') << "an empty stack trace";
        EXPECT_NE(report.find("last log lines:\n"), std::string::npos);
        // The line was logged in the child just before the crash, so the report must carry log
        // lines from memory at the time of death.
        EXPECT_NE(report.find("I wave 3 begins\n"), std::string::npos) << report;
    }
}

TEST_F(CrashReportClientTest, CaughtErrorsAreReportedOncePerMessageAndAtMostFiveARun) {
    engine::LogCapture log;
    // Only the folder is set here, without Start, so the report below must be dropped although
    // there is a place to write it.
    CrashReportClient::SetReportFolder(dir);
    CrashReportClient::ReportCaughtError("before the client is enabled");
    EXPECT_TRUE(Reports().empty());

    Start();
    for (int frame = 0; frame < 100; ++frame) {
        CrashReportClient::ReportCaughtError("Exception in OnFrame of Zombie (AiController): x");
    }
    std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string report = Slurp(reports[0]);
    EXPECT_NE(report.find("kind: non-fatal\n"), std::string::npos);
    EXPECT_NE(report.find("error: Exception in OnFrame of Zombie (AiController): x\n"),
              std::string::npos);

    // One report of this run is already written, so the first four of these ten messages reach the
    // limit of five and the other six are dropped.
    for (int i = 0; i < 10; ++i) {
        CrashReportClient::ReportCaughtError("distinct error " + std::to_string(i));
    }
    EXPECT_EQ(Reports().size(), 5u);
    // Five files alone would prove little, since trimming the folder also leaves five. Counting
    // the log lines shows that no more than five were ever written.
    int written = 0;
    for (const std::string& line : log.lines) {
        written += line.starts_with("CrashReport: wrote non-fatal report ") ? 1 : 0;
    }
    EXPECT_EQ(written, 5);
}

TEST_F(CrashReportClientTest, TheFolderKeepsTheNewestFiveReports) {
    OldReport(1);
    OldReport(2);
    const fs::path third = OldReport(3);
    std::ofstream(dir / "notes.txt") << "not a report\n";
    Start();
    // Four messages stay below the limit of five a run, so each is written and only the folder's
    // bound removes files.
    for (int i = 0; i < 4; ++i) {
        CrashReportClient::ReportCaughtError("error " + std::to_string(i));
    }
    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 5u);  // 7 written, the two oldest gone
    EXPECT_EQ(reports.front(), third);
    // The four reports are written in quick succession, yet their names must still sort in the
    // order of writing.
    EXPECT_NE(Slurp(reports.back()).find("error: error 3\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
}

TEST_F(CrashReportClientTest, TheFolderStaysWithinTwentyMegabytes) {
    // Three files of this size make 24 MiB, over the limit, and two make 16 MiB, within it. Only
    // one has to go, although three files are well below the count limit.
    constexpr std::uintmax_t kEightMb = 8u * 1024u * 1024u;
    OldReport(1, kEightMb);
    const fs::path second = OldReport(2, kEightMb);
    OldReport(3, kEightMb);
    Start();
    std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.front(), second);

    CrashReportClient::ReportCaughtError("one more");
    reports = Reports();
    // The new report is small and fits beside the 16 MiB already there, so nothing is removed this
    // time.
    ASSERT_EQ(reports.size(), 3u);
    std::uintmax_t total = 0;
    for (const fs::path& report : reports) {
        total += fs::file_size(report);
    }
    EXPECT_LE(total, CrashReportClient::kMaxFolderBytes);
}

}  // namespace
}  // namespace nftest
