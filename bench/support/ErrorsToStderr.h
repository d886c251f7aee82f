#pragma once
// Sends the engine's error lines to stderr, so a benchmark's table on stdout stays clean and a
// content error still shows.

#include <cstdio>
#include <string_view>

#include "platform/core/Log.h"

namespace nfbench {

inline void ErrorsToStderr() {
    engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        }
    });
}

}  // namespace nfbench
