#include "platform/core/Log.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int& NextId() {
    static int next = 1;
    return next;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Copy so a sink may add or remove sinks while being called.
    const std::vector<SinkEntry> sinks = Sinks();
    for (const SinkEntry& entry : sinks) {
        entry.sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    const int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(
        std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
        sinks.end());
}

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines.emplace_back(text);
        if (level == LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId);
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    lines.clear();
    errors.clear();
}

}  // namespace engine
