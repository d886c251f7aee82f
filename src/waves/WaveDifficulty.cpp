#include "waves/WaveDifficulty.h"

#include <array>
#include <string>

#include "platform/settings/Settings.h"

namespace {

// Easy keeps the interval at 0.2 s or more and grows the crowd slowly, so a newcomer sees
// the fifth night; Hard shortens the interval faster (and ZombieKinds grows every kind harder).
// The rows' order is that of ZombieKind::growth.
constexpr std::array kDifficulties = {
    WaveDifficulty{"easy", "Easy", 1.1f, 0.05f, 0.2f},
    WaveDifficulty{"normal", "Normal", 1.2f, 0.1f, 0.1f},
    WaveDifficulty{"hard", "Hard", 1.25f, 0.15f, 0.1f},
};
constexpr std::size_t kNormalRow = 1;
// The rows' names, the setting's choices.
constexpr auto kNames = [] {
    std::array<std::string_view, kDifficulties.size()> names{};
    for (std::size_t i = 0; i < kDifficulties.size(); ++i) {
        names[i] = kDifficulties[i].name;
    }
    return names;
}();
constexpr std::string_view kSection = "game";
constexpr engine::SettingField kSetting{
    .key = "difficulty",
    .choices = kNames,
    .about = "how fast the nights grow, read when a run begins",
    .label = "settings.difficulty",
    .group = "settings.game",
    .order = 10,
    .choiceLabels = "settings.",
};

}  // namespace

std::span<const WaveDifficulty> WaveDifficulty::All() {
    return kDifficulties;
}

const WaveDifficulty& WaveDifficulty::Named(std::string_view name) {
    for (const WaveDifficulty& row : kDifficulties) {
        if (row.name == name) {
            return row;
        }
    }
    return kDifficulties[kNormalRow];
}

void WaveDifficulty::RegisterSetting(engine::Engine& engine) {
    engine::Settings::Of(engine).RegisterGameSetting(kSection, kSetting,
                                                     std::string(kDifficulties[kNormalRow].name));
}

const WaveDifficulty& WaveDifficulty::Chosen(const engine::UserSettings& settings) {
    return Named(settings.GameValue<std::string>(kSection, kSetting.key, ""));
}

void WaveDifficulty::Choose(engine::UserSettings& settings, std::string_view name) {
    settings.SetGameValue(kSection, kSetting.key, std::string(name));
}
