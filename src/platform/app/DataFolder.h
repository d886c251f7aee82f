#pragma once
// The per-user folders: persistent data ($XDG_DATA_HOME/nightfall, else
// ~/.local/share/nightfall) and settings ($XDG_CONFIG_HOME/nightfall, else ~/.config/nightfall).
// Each is created on first use.

#include <filesystem>

namespace engine {

class DataFolder {
  public:
    static std::filesystem::path PersistentDataPath();
    static std::filesystem::path ConfigPath();
};

}  // namespace engine
