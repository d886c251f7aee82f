#pragma once
// The last log lines, kept in fixed storage so that a crash handler can write them out with
// nothing but write(2). A longer line is cut to fit kLineBytes with its level mark.

#include <cstddef>
#include <string_view>

namespace engine {

class LogRing {
  public:
    static constexpr int kLines = 50;
    static constexpr std::size_t kLineBytes = 256;

    void Add(char levelMark, std::string_view text);
    void Clear();
    int size() const { return count; }
    // Writes the kept lines, oldest first, one per line ("I text" / "E text").
    // Async-signal-safe.
    void WriteTo(int fd) const;

  private:
    struct Line {
        char text[kLineBytes];
        std::size_t length;
    };
    Line lines[kLines] = {};
    int next = 0;  // slot of the next line
    int count = 0;
};

}  // namespace engine
