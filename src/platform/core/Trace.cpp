/*
 * Passes trace records on to one sink list shared by the whole process.
 */
#include "platform/core/Trace.h"

#include "platform/core/SinkList.h"

namespace engine {
namespace {

// Built on first use, so static initialisers elsewhere can already add sinks.
SinkList<const TraceRecord&>& Sinks() {
    static SinkList<const TraceRecord&> sinks;
    return sinks;
}

}  // namespace

bool Trace::Enabled() {
    return !Sinks().Empty();
}
void Trace::Emit(const TraceRecord& record) {
    Sinks().Call(record);
}
int Trace::AddSink(Sink sink) {
    return Sinks().Add(std::move(sink));
}
void Trace::RemoveSink(int id) {
    Sinks().Remove(id);
}

}  // namespace engine
