/*
 * Turns trace records and log lines into one JSON object per line of a file. The constructor opens
 * the file and then adds two sinks whose callbacks both end in Write, which stamps the record with
 * the engine's frame and time; the destructor removes both sinks.
 */
#include "platform/app/TraceWriter.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {

TraceWriter::TraceWriter(const std::string& path, const Engine* running)
    : out(path, std::ios::trunc), engine(running) {
    // Checked before any sink is added: a constructor that throws runs no destructor, so sinks
    // holding `this` would stay behind.
    if (!out) {
        throw std::runtime_error("--trace: cannot write \"" + path + "\"");
    }
    traceSink = Trace::AddSink([this](const TraceRecord& record) { Write(record); });
    logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        TraceRecord record{"log"};
        record.Add("level", std::string(LogLevelName(level)));
        record.Add("text", std::string(text));
        Write(record);
    });
}

TraceWriter::~TraceWriter() {
    // Both callbacks capture `this`, so they must be gone before the members are destroyed.
    Trace::RemoveSink(traceSink);
    Log::RemoveSink(logSink);
}

void TraceWriter::Write(const TraceRecord& record) {
    nlohmann::ordered_json line;
    // Without an engine, frame and time are written as 0.
    line["frame"] = engine != nullptr ? engine->time().frameCount : 0;
    line["time"] = engine != nullptr ? engine->time().timeAsDouble : 0.0;
    line["type"] = record.type;
    for (const auto& [key, value] : record.fields) {
        std::visit(
            [&line, &k = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // A vector becomes an array of its three numbers; other field types use the JSON
                // library's own conversion.
                if constexpr (std::is_same_v<V, Vec3>) {
                    line[k] = {v.x, v.y, v.z};
                } else {
                    line[k] = v;
                }
            },
            value);
    }
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw; the -1
    // keeps the object on one line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
}

}  // namespace engine
