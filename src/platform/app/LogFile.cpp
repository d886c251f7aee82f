/*
 * Buffers log lines in memory and writes them to a file of bounded size. Write decides on rotation
 * and formats the line, Append gathers the bytes, and Flush empties the buffer through WriteAll.
 * `used` counts bytes waiting in the buffer, `fileBytes` those meant for the current file.
 * `openFile` lets FlushOpenFiles reach the log without a pointer to it.
 */
#include "platform/app/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// The file the crash handlers flush; one run has one.
std::atomic<LogFile*> openFile{nullptr};

// write may accept only part of the data, so the loop continues from where it stopped.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) {
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

LogFile::LogFile(std::filesystem::path file, std::size_t bound)
    : path(std::move(file)), maxBytes(bound) {
    std::error_code ec;
    // On error file_size returns the largest value, not 0, so `ec` must be checked too.
    if (std::filesystem::file_size(path, ec) > 0 && !ec) {
        Rotate();
    } else {
        Open();
    }
    if (IsOpen()) {
        openFile.store(this);
    }
}

LogFile::~LogFile() {
    LogFile* self = this;
    // Clears the pointer only if it still names this object.
    openFile.compare_exchange_strong(self, nullptr);
    Flush();
    if (fd >= 0) {
        ::close(fd);
    }
}

void LogFile::Open() {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    fileBytes = 0;
}

void LogFile::Rotate() {
    // Gathered lines belong to the old file, so they go out before it is closed and renamed.
    Flush();
    if (fd >= 0) {
        ::close(fd);
    }
    std::error_code ec;
    std::filesystem::rename(path, std::filesystem::path(path) += ".1", ec);
    Open();
}

void LogFile::Write(LogLevel level, std::string_view text) {
    if (fd < 0) {
        return;
    }
    const bool newline = !text.empty() && text.back() == '\n';
    // "hello" counts 8 bytes: two for the mark, five of text, one newline.
    const std::size_t size = 2 + text.size() + (newline ? 0 : 1);
    // An empty file takes a line of any length, so an oversized one does not rotate for nothing.
    if (fileBytes > 0 && fileBytes + size > maxBytes) {
        Rotate();
    }
    const char mark[2] = {LogLevelMark(level), ' '};
    Append({mark, 2});
    Append(text);
    if (!newline) {
        Append("\n");
    }
    fileBytes += size;
    if (level == LogLevel::Error) {
        Flush();
    }
}

void LogFile::Append(std::string_view bytes) {
    if (used + bytes.size() > kBufferBytes) {
        Flush();
    }
    // Too big for the buffer; the flush above has already kept the order.
    if (bytes.size() > kBufferBytes) {
        WriteAll(fd, bytes.data(), bytes.size());
        return;
    }
    std::memcpy(buffer + used, bytes.data(), bytes.size());
    used += bytes.size();
}

void LogFile::Flush() {
    if (fd >= 0 && used > 0) {
        WriteAll(fd, buffer, used);
    }
    used = 0;
}

void LogFile::FlushOpenFiles() {
    if (LogFile* file = openFile.load()) {
        file->Flush();
    }
}

}  // namespace engine
