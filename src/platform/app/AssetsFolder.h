#pragma once
// Where the game's assets are, in this order: --assets DIR; $NIGHTFALL_ASSETS; the folder
// named in the marker file kBuildTreeMarker beside the executable (the build writes it into
// the build tree with the source tree's assets, and never installs it); kInstalledPath from
// the executable's folder (an installed game: bin/nightfall and share/nightfall/assets).
// Neither the working directory nor a path compiled into the program is looked at, so an
// installed game never reads a source tree.

#include <filesystem>
#include <string>

namespace engine {

class AssetsFolder {
  public:
    static constexpr const char* kBuildTreeMarker = "nightfall-assets.txt";
    static constexpr const char* kInstalledPath = "../share/nightfall/assets";

    // `option` is --assets (empty when not given), `environment` $NIGHTFALL_ASSETS (null or
    // empty when unset), `executableFolder` the program's own folder (empty when unknown).
    // Throws std::runtime_error naming the places looked at when none holds the assets.
    static std::filesystem::path Find(const std::string& option, const char* environment,
                                      const std::filesystem::path& executableFolder);
    // The folder of the running program (/proc/self/exe, symbolic links resolved); empty
    // when the system does not tell.
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
