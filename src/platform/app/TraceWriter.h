#pragma once
// Writes run events as JSON lines: every trace record and every log line, each with the
// frame number and the scaled time at which it happened.

#include <fstream>
#include <string>

namespace engine {

class Engine;
struct TraceRecord;

class TraceWriter {
  public:
    // Throws std::runtime_error when the file cannot be opened.
    TraceWriter(const std::string& path, const Engine* engine);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void SetEngine(const Engine* running) { engine = running; }
    void Write(const TraceRecord& record);

  private:
    std::ofstream out;
    const Engine* engine;
    int traceSink;
    int logSink;
};

}  // namespace engine
