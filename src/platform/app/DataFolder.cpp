/*
 * Picks the base folder for each kind of user file from the environment and makes sure a nightfall
 * folder exists in it.
 */
#include "platform/app/DataFolder.h"

#include <cstdlib>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path UserFolder(const char* xdgVariable, const char* homeFallback) {
    fs::path base;
    // A relative XDG value is ignored and HOME is tried next.
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = fs::path(home) / homeFallback;
    } else {
        base = fs::temp_directory_path();
    }
    fs::path folder = base / "nightfall";
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A failure is only logged; the path is returned regardless, so callers must expect writes
    // there to fail.
    if (ec) {
        Log::Error("Cannot create " + folder.string() + ": " + ec.message());
    }
    return folder;
}

}  // namespace

fs::path DataFolder::PersistentDataPath() {
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

fs::path DataFolder::ConfigPath() {
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace engine
