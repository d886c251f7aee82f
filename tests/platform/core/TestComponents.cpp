/*
 * Holds the journal, a single list that lasts for the whole process, and registers both
 * components.
 */
#include "platform/core/TestComponents.h"

namespace nftest {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void RegisterTestComponents(engine::Engine& engine) {
    engine.components().Register<Probe>();
    engine.components().Register<Holder>();
}

}  // namespace nftest
