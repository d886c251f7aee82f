#pragma once
// Structured run events ("post", "scene", "log", ...) for the --trace file and for tests.
// Producers emit records; the app's trace writer adds "frame" and "time" and writes JSON lines.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

using TraceValue = std::variant<bool, int, double, std::string, Vec3, std::vector<double>>;

struct TraceRecord {
    std::string type;
    std::vector<std::pair<std::string, TraceValue>> fields;

    TraceRecord& Add(std::string key, TraceValue value) {
        fields.emplace_back(std::move(key), std::move(value));
        return *this;
    }
};

class Trace {
  public:
    using Sink = std::function<void(const TraceRecord& record)>;

    // True while some sink listens; producers skip building records otherwise.
    static bool Enabled();
    static void Emit(const TraceRecord& record);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace engine
