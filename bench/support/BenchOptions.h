#pragma once
// Command-line and log set-up shared by the benchmarks: integer options given as
// "--name value" pairs, and the engine's error lines shown on stderr.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace nfbench {

// Reads "--name value" pairs into the named integers; false (with a line on stderr) on an
// unknown name.
inline bool ReadIntOptions(int argc, char** argv,
                           std::initializer_list<std::pair<const char*, int*>> options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        bool known = false;
        for (const auto& [name, value] : options) {
            if (std::strcmp(argv[i], name) == 0) {
                *value = std::atoi(argv[i + 1]);
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

inline void ShowErrorLines() {
    engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        }
    });
}

}  // namespace nfbench
