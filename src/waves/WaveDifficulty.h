#pragma once
// How fast the nights grow, one row per difficulty the player can choose (the settings
// file's game.difficulty names a row). Normal is the game's own growth: wave time ×1.2, the
// spawn interval 0.1 s shorter while above 0.1 s, and each kind's weight by its own factor
// (ZombieKind::growth, one per row here: weak ×1.1, strong ×1.3, tank ×1.2). Every difficulty
// starts from the same first night; only the growth from night to night differs.

#include <cstddef>
#include <span>
#include <string_view>

namespace engine {
class Engine;
struct UserSettings;
}  // namespace engine

struct WaveDifficulty {
    std::string_view name;   // as the settings file writes it: "easy", "normal", "hard"
    std::string_view label;  // as the settings screen and the best-run line show it
    float timeGrowth;        // next wave time = last × this
    float coldStep;          // seconds taken off the spawn interval each night...
    float coldFloor;         // ...while the interval is above this many seconds

    // Every row, easiest first.
    static std::span<const WaveDifficulty> All();
    // The row of that name; Normal for any other name.
    static const WaveDifficulty& Named(std::string_view name);
    static const WaveDifficulty& Normal() { return Named("normal"); }
    // This row's position in All(), which picks each kind's weight growth.
    std::size_t Row() const { return static_cast<std::size_t>(this - All().data()); }

    // Registers the player's choice, `difficulty` of the settings file's "game" section
    // (Normal by default), as a game setting of the engine's settings.
    static void RegisterSetting(engine::Engine& engine);
    // The row `settings` choose (Normal when the setting is not registered).
    static const WaveDifficulty& Chosen(const engine::UserSettings& settings);
    // Chooses the row of that name in `settings`.
    static void Choose(engine::UserSettings& settings, std::string_view name);
};
