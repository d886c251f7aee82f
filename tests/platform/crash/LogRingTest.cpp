// The crash report's last log lines: each line cut to its fixed room with its level mark and
// newline, line ends dropped, and only the newest kLines kept, oldest first.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/crash/LogRing.h"

namespace nftest {
namespace {

using engine::LogRing;

// What WriteTo writes, through a pipe.
std::string Written(const LogRing& ring) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    ring.WriteTo(fds[1]);
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    return out;
}

TEST(LogRingTest, ALineIsCutToItsRoomWithItsMarkAndNewline) {
    constexpr std::size_t kText = LogRing::kLineBytes - 3;  // mark, space and newline
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    for (const Case c : {Case{0, 0}, Case{kText - 1, kText - 1}, Case{kText, kText},
                         Case{kText + 1, kText}, Case{1000, kText}}) {
        SCOPED_TRACE(c.length);
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) {
            text += static_cast<char>('a' + i % 26);
        }
        LogRing ring;
        ring.Add('E', text);
        EXPECT_EQ(Written(ring), "E " + text.substr(0, c.kept) + "\n");
    }
    LogRing ring;
    ring.Add('I', "wave 3 begins\r\n\n");
    EXPECT_EQ(Written(ring), "I wave 3 begins\n") << "its own line ends dropped";
}

TEST(LogRingTest, KeepsTheNewestLinesOldestFirst) {
    LogRing ring;
    for (int i = 0; i < LogRing::kLines + 3; ++i) {
        ring.Add('I', "line " + std::to_string(i));
    }
    EXPECT_EQ(ring.size(), LogRing::kLines);
    std::string expected;
    for (int i = 3; i < LogRing::kLines + 3; ++i) {
        expected += "I line " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(Written(ring), expected);

    ring.Clear();
    ring.Add('E', "after the clear");
    EXPECT_EQ(Written(ring), "E after the clear\n");
}

}  // namespace
}  // namespace nftest
