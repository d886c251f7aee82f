/*
 * Keeps recent log lines in a ring, each stored ready to print, so WriteTo just passes bytes to
 * write(2).
 */
#include "platform/crash/LogRing.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine {

void LogRing::Add(char levelMark, std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    Line& line = lines[next];
    line.text[0] = levelMark;
    line.text[1] = ' ';
    // Mark, space and newline take three bytes, leaving 253 for text.
    const std::size_t n = std::min(text.size(), kLineBytes - 3);
    std::memcpy(line.text + 2, text.data(), n);
    line.text[2 + n] = '\n';
    line.length = 3 + n;
    next = (next + 1) % kLines;
    count = std::min(count + 1, kLines);
}

void LogRing::Clear() {
    next = 0;
    count = 0;
}

void LogRing::WriteTo(int fd) const {
    // When full, the oldest line is in the slot to be overwritten next: next 10, count 50 gives
    // 10.
    const int first = (next - count + kLines) % kLines;
    for (int i = 0; i < count; ++i) {
        const Line& line = lines[(first + i) % kLines];
        if (::write(fd, line.text, line.length) < 0) {
            return;
        }
    }
}

}  // namespace engine
