#pragma once
// Assets by path relative to the assets folder. A path may omit its extension (text assets
// are found as .txt, .csv, .json or .bytes). A path that would leave the folder is refused
// with an error line. Typed assets are loaded once by a registered loader and cached.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Reflection.h"

namespace engine {

class Resources {
  public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return rootPath; }

    // The file for an asset path, trying `extensions` in order when the path has none that
    // exists as given; nullopt when missing or refused (refusal logs an error line).
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 const std::vector<std::string>& extensions) const;
    // True when `path` is empty, absolute or climbs above the folder; logs nothing, so a file
    // reader can refuse the path in its own one error line.
    bool Refuses(std::string_view path) const;
    // Text of a text asset, trying `extensions` as Resolve does; nullopt when there is none.
    std::optional<std::string> LoadText(std::string_view path,
                                        const std::vector<std::string>& extensions = {
                                            ".txt", ".csv", ".json", ".bytes", ".xml"}) const;

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(Resources& resources, const std::string& path)>;

    template <class T>
    void RegisterLoader(Loader<T> loader) {
        loaders[std::type_index(typeid(T))] =
            [loader](Resources& r, const std::string& p) -> std::shared_ptr<Asset> {
            return loader(r, p);
        };
    }

    // The cached or newly loaded asset; nullptr (with one error line naming the path) when
    // it is missing or cannot be loaded.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    std::shared_ptr<Asset> LoadErased(std::type_index type, const std::string& path);
    void ClearCache() { cache.clear(); }

  private:
    bool Inside(const std::filesystem::path& file) const;

    using ErasedLoader = std::function<std::shared_ptr<Asset>(Resources&, const std::string&)>;

    std::filesystem::path rootPath;
    std::map<std::type_index, ErasedLoader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
};

namespace detail {
template <class T>
std::shared_ptr<Asset> LoadAssetErased(Resources& resources, const std::string& path) {
    return resources.Load<T>(path);
}
}  // namespace detail

}  // namespace engine
