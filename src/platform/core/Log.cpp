/*
 * Passes each line written through `Log` to the sinks registered at that moment, all held in one
 * list shared by the whole process. The level helpers call Write, which hands the text on as a
 * view. `LogCapture` is itself such a sink: it registers on construction, copies what it hears and
 * unregisters on destruction.
 */
#include "platform/core/Log.h"

#include <algorithm>

#include "platform/core/SinkList.h"

namespace engine {
namespace {

SinkList<LogLevel, std::string_view>& Sinks() {
    // Built on first use, so code that logs or adds a sink while other statics are being set up
    // finds a working list.
    static SinkList<LogLevel, std::string_view> sinks;
    return sinks;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Error:
            return "error";
        case LogLevel::Info:
            break;
    }
    return "info";
}

char LogLevelMark(LogLevel level) {
    // Relies on each name starting with a lower-case ASCII letter: 'd' (100) minus 32 is 'D' (68).
    return LogLevelName(level)[0] - ('a' - 'A');
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::Write(LogLevel level, std::string_view text) {
    Sinks().Call(level, text);
}
int Log::AddSink(Sink sink) {
    return Sinks().Add(std::move(sink));
}
void Log::RemoveSink(int id) {
    Sinks().Remove(id);
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address until its destructor removes
    // the sink. Errors go into both lists.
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
