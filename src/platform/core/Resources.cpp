/*
 * Turns asset paths into files under one root folder, and typed requests into shared, cached
 * assets. A path is first checked as text and, once a file is found, checked again by where that
 * file really lies. Typed loads look in the cache first, then run the loader registered for the
 * type, which receives this object and so can load further assets through it.
 */
#include "platform/core/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

// The root is made canonical because Inside() compares it with canonical file paths; if that
// fails, the path stays as given.
Resources::Resources(fs::path root) : rootPath(std::move(root)) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(rootPath, ec);
    if (!ec) {
        rootPath = canonical;
    }
}

bool Resources::Refuses(std::string_view path) const {
    const fs::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) {
        return true;
    }
    // Walk the components: ".." may never climb above the assets folder.
    int depth = 0;
    // Normalising first folds inner steps: "a/../b" is just "b" and passes, while "a/../../b"
    // becomes "../b" and takes the depth to -1.
    for (const fs::path& part : relative.lexically_normal()) {
        if (part == "..") {
            if (--depth < 0) {
                return true;
            }
        } else if (part != "." && !part.empty()) {
            ++depth;
        }
    }
    return false;
}

bool Resources::Inside(const fs::path& file) const {
    // Symbolic links inside assets/ must not lead outside it either.
    std::error_code e;
    const fs::path real = fs::weakly_canonical(file, e);
    if (e) {
        return false;
    }
    // With root /game/assets, a link to /game/save.txt gives "../save.txt" and is rejected; an
    // empty result means no relative path exists.
    const auto rel = real.lexically_relative(rootPath);
    return !rel.empty() && *rel.begin() != "..";
}

std::optional<fs::path> Resources::Resolve(std::string_view path,
                                           const std::vector<std::string>& extensions) const {
    auto refuse = [&] {
        Log::Error("Resources: refused path outside the assets folder: " + std::string(path));
        return std::nullopt;
    };
    if (Refuses(path)) {
        return refuse();
    }
    const fs::path full = (rootPath / fs::path(path)).lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(full, ec)) {
        if (!Inside(full)) {
            return refuse();
        }
        return full;
    }
    for (const std::string& ext : extensions) {
        // The extension is appended, not substituted: "map.v2" is tried as "map.v2.txt".
        fs::path candidate = full;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) {
            if (!Inside(candidate)) {
                return refuse();
            }
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path,
                                               const std::vector<std::string>& extensions) const {
    const auto file = Resolve(path, extensions);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string, not nullopt.
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<Asset> Resources::LoadErased(std::type_index type, const std::string& path) {
    const auto key = std::make_pair(type, path);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    auto loader = loaders.find(type);
    if (loader == loaders.end()) {
        Log::Error(std::string("Resources: no loader for the kind of asset \"") + path +
                   "\" (register the module's assets on the engine)");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = loader->second(*this, path);
    // Failures are not cached, so the next call for that path runs the loader again.
    if (asset != nullptr) {
        asset->path = path;
        cache[key] = asset;
    }
    return asset;
}

}  // namespace engine
