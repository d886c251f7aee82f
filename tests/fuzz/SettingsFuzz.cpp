// The player's settings file: any content loads to usable settings (defaults for what is bad),
// never an exception. LoadSettings is the one line to change when the settings loader moves.

#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/settings/UserSettings.h"

namespace {

void LoadSettings(const std::filesystem::path& file) {
    (void)engine::UserSettings::Load(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nffuzz::WriteAsset("settings.json", nffuzz::Text(data, size));
    LoadSettings(nffuzz::FuzzAssets() / "settings.json");
    return 0;
}
