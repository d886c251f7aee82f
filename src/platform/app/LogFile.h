#pragma once
// The run's log file ("D ", "I " or "E " before each line). Lines gather in fixed storage and
// reach the file with write(2) when it fills, on an error line, on Flush and when the file
// closes, so a run does not pay a system call per line. Past `maxBytes` the file is rotated:
// NAME becomes NAME.1 (replacing the older one) and NAME starts afresh; a log left by the last
// run is rotated the same way when the file opens, so two runs' worth are kept at most.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/core/Log.h"

namespace engine {

class LogFile {
  public:
    static constexpr std::size_t kDefaultMaxBytes = 4u * 1024u * 1024u;
    static constexpr std::size_t kBufferBytes = 64u * 1024u;

    explicit LogFile(std::filesystem::path path, std::size_t maxBytes = kDefaultMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    void Write(LogLevel level, std::string_view text);
    // Writes out what is gathered. Async-signal-safe (write(2) only), so the crash handlers
    // call it through FlushOpenFiles.
    void Flush();
    // Flushes the open log file, if any (the crash client's fatal paths).
    static void FlushOpenFiles();

  private:
    void Open();
    void Rotate();
    void Append(std::string_view bytes);

    std::filesystem::path path;
    std::size_t maxBytes;
    int fd = -1;
    std::size_t fileBytes = 0;  // in the file, gathered bytes included
    std::size_t used = 0;
    char buffer[kBufferBytes];
};

}  // namespace engine
