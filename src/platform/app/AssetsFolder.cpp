/*
 * Settles the assets folder by trying its sources in order and returning the first that applies.
 * Find touches the disk only for the marker and installed places, gathering each miss in `tried`
 * so that the final exception can list them. ExecutableFolder supplies the folder both are
 * measured from.
 */
#include "platform/app/AssetsFolder.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

fs::path AssetsFolder::Find(const std::string& option, const char* environment,
                            const fs::path& executableFolder) {
    // An explicit option or environment value is returned unchecked, so a wrong one surfaces only
    // when assets are loaded.
    if (!option.empty()) {
        return option;
    }
    if (environment != nullptr && environment[0] != '\0') {
        return environment;
    }
    std::string tried;
    if (!executableFolder.empty()) {
        std::error_code ec;
        const fs::path marker = executableFolder / kBuildTreeMarker;
        if (std::ifstream in(marker); in) {
            std::string line;
            std::getline(in, line);
            if (!line.empty() && fs::is_directory(line, ec)) {
                return line;
            }
            tried += "\"" + line + "\" (named in " + marker.string() + "), ";
        }
        // Normalised as text: /opt/bin gives /opt/share/nightfall/assets.
        const fs::path installed = (executableFolder / kInstalledPath).lexically_normal();
        if (fs::is_directory(installed, ec)) {
            return installed;
        }
        tried += "\"" + installed.string() + "\"";
    } else {
        tried = "nothing (the program's own folder is unknown)";
    }
    throw std::runtime_error("nightfall: no assets folder found: looked in " + tried +
                             "; pass --assets DIR");
}

fs::path AssetsFolder::ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

}  // namespace engine
