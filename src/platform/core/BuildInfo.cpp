/*
 * Hands out the strings that the build defines in BuildVersion.h and puts the version text
 * together from them, one line for each.
 */
#include "platform/core/BuildInfo.h"

#include "BuildVersion.h"

namespace engine {

std::string_view BuildInfo::Version() {
    return NIGHTFALL_VERSION;
}

std::string_view BuildInfo::Commit() {
    return NIGHTFALL_COMMIT;
}

std::string_view BuildInfo::Compiler() {
    return NIGHTFALL_COMPILER;
}

std::string_view BuildInfo::BuildType() {
    return NIGHTFALL_BUILD_TYPE;
}

std::string_view BuildInfo::Summary() {
    return NIGHTFALL_BUILD_SUMMARY;
}

std::string BuildInfo::VersionText() {
    std::string text = "nightfall " + std::string(Version()) + "\n";
    // An empty commit drops its whole line, leaving three lines instead of four.
    if (!Commit().empty()) {
        text += "commit: " + std::string(Commit()) + "\n";
    }
    text += "compiler: " + std::string(Compiler()) + "\n";
    text += "build type: " + std::string(BuildType()) + "\n";
    return text;
}

}  // namespace engine
