#pragma once
// The player's settings as they stand in a run, and where they take effect: the volumes on
// the audio, the key bindings, dead zone and stick style on the input, the UI scale on the
// UI, the shadow quality on the renderer (windowed runs only), and the window section through the
// window applier the application installs. Every change applies at once and is saved to the
// settings file (atomically) when the run has one (windowed runs; headless runs and tests keep
// their settings in memory).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/KeyCode.h"
#include "platform/settings/UserSettings.h"

namespace engine {

class Settings : public EngineExtension {
  public:
    explicit Settings(Engine& engine) : owner(engine) {}

    static Settings& Of(Engine& engine) { return engine.Extension<Settings>(); }

    const UserSettings& current() const { return settings; }
    // The settings file changes are saved to; empty: nothing is saved.
    void SetFile(std::filesystem::path file) { path = std::move(file); }
    const std::filesystem::path& file() const { return path; }
    // Applies the window section (fullscreen, vsync; the frame cap is read every frame).
    void SetWindowApplier(std::function<void(const WindowSettings&)> applier) {
        windowApplier = std::move(applier);
    }
    // The UI scale used while the file names none (from the display's DPI).
    void SetDefaultUiScale(float value) { defaultUiScale = value; }
    float UiScale() const { return settings.ui.scale.value_or(defaultUiScale); }

    // Adds a setting of the game's own to section `section` (made when the game has none of
    // that name yet), `value` its default; a key already registered there stays as it is.
    // Called while the game registers its components, before the application reads the
    // file, so the file's values reach it.
    void RegisterGameSetting(std::string_view section, const SettingField& field,
                             GameSettingValue value);

    // Takes `value` as the settings the file holds (at start) and applies it.
    void Use(const UserSettings& value);
    // Takes `value` as the settings, applies it and saves it when it changed.
    void Set(const UserSettings& value);
    // Applies the volumes, dead zone and stick style of `value` without taking or saving it
    // (a slider being dragged); Set follows when it is let go.
    void Preview(const UserSettings& value);
    // Takes the window's own changes (a resize, F11) without applying or saving them.
    void NoteWindow(const WindowSettings& value) { settings.window = value; }
    // Applies every section to the engine's modules.
    void Apply() { Apply(settings); }
    // Writes the settings when they differ from what the file holds; false when that failed.
    bool Save();

    // Binds `key` alone to `action` (replacing its keys). Refused (false, nothing changes)
    // when another action holds the key; `conflict` then names it.
    bool Rebind(std::string_view action, KeyCode key, std::string* conflict = nullptr);
    // Every action back to the project's keys (the file keeps no bindings then).
    void ResetBindings();

  private:
    void Apply(const UserSettings& value);
    void ApplyBindings(const UserSettings& value);

    Engine& owner;
    UserSettings settings;
    UserSettings written;  // as the file holds them
    std::filesystem::path path;
    std::function<void(const WindowSettings&)> windowApplier;
    float defaultUiScale = 1.0f;
};

}  // namespace engine
