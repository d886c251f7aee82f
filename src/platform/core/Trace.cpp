#include "platform/core/Trace.h"

#include <algorithm>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Trace::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

}  // namespace

bool Trace::Enabled() {
    return !Sinks().empty();
}

void Trace::Emit(const TraceRecord& record) {
    const std::vector<SinkEntry> sinks = Sinks();
    for (const SinkEntry& entry : sinks) {
        entry.sink(record);
    }
}

int Trace::AddSink(Sink sink) {
    static int next = 1;
    const int id = next++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Trace::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(
        std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
        sinks.end());
}

}  // namespace engine
