#pragma once
// The engine's debug and error log: one process-wide list of sinks (console, log file, trace,
// test capture). Three levels: debug (chatter and lines written every frame: the log file and
// the trace, the console only with --verbose), info and error (errors always reach the console).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error, Debug };

// "debug", "info", "error"; and the mark log files put before a line: 'D', 'I', 'E'.
const char* LogLevelName(LogLevel level);
char LogLevelMark(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel level, std::string_view text)>;

    // Per-event chatter and lines written every frame while something lasts (a held stick).
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink. Sinks run in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives; tests read `lines` and `errors`.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view text) const;
    void Clear();

    std::vector<std::string> lines;
    std::vector<std::string> errors;

  private:
    int sinkId;
};

}  // namespace engine
