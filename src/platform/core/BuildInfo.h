#pragma once
// What this build of the game is. The version is the project's (CMake's project VERSION), the
// commit the sources' `git describe`; the build writes both, with the compiler and the build
// type, into BuildVersion.h. --version, the crash reports and the log's first line read them
// here.

#include <string>
#include <string_view>

namespace engine {

class BuildInfo {
  public:
    static std::string_view Version();    // "0.1.0"
    static std::string_view Commit();     // "ce49e7d-dirty"; empty when the sources had no git
    static std::string_view Compiler();   // "GNU 12.2.0"
    static std::string_view BuildType();  // "Release", "RelWithDebInfo", ...
    // "0.1.0+ce49e7d-dirty (GNU 12.2.0, Release)", without "+..." when the commit is unknown.
    static std::string_view Summary();
    // The text of `nightfall --version`: "nightfall 0.1.0" and one line each for the commit
    // (only when known), the compiler and the build type.
    static std::string VersionText();
};

}  // namespace engine
