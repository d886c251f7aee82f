#include "platform/settings/Settings.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowQuality.h"
#include "platform/ui/Texts.h"
#include "platform/ui/Ui.h"

namespace engine {

void Settings::Use(const UserSettings& value) {
    settings = value;
    written = value;
    Apply();
}

void Settings::Set(const UserSettings& value) {
    if (value == settings) {
        return;
    }
    settings = value;
    Apply();
    Save();
}

bool Settings::Save() {
    if (path.empty() || settings == written) {
        return true;
    }
    if (!settings.Save(path)) {
        return false;
    }
    written = settings;
    return true;
}

void Settings::Apply() {
    Audio& audio = Audio::Of(owner);
    audio.SetMasterVolume(settings.audio.masterVolume);
    audio.SetEffectsVolume(settings.audio.effectsVolume);
    Input& input = Input::Of(owner);
    input.SetGamepadDeadZone(settings.controls.deadZone);
    input.SetStickStyle({settings.controls.stickSize, settings.controls.stickOpacity});
    ApplyBindings();
    Ui::Of(owner).SetScale(UiScale());
    Texts::Of(owner).Use(settings.ui.language);
    if (Renderer* renderer = Renderer::Find(owner)) {
        renderer->SetShadowQuality(
            ShadowQualityFromName(settings.graphics.shadows).value_or(ShadowQuality::High));
    }
    if (windowApplier) {
        windowApplier(settings.window);
    }
}

void Settings::ApplyBindings() {
    Input& input = Input::Of(owner);
    input.ResetActionKeys();
    // Clear the rebound actions first, so a binding may take a key another action gives up.
    for (const ActionBinding& binding : settings.controls.keys) {
        input.SetActionKeys(binding.action, {});
    }
    for (const ActionBinding& binding : settings.controls.keys) {
        std::vector<KeyCode> keys;
        for (const std::string& name : binding.keys) {
            if (auto key = KeyFromName(name)) {
                keys.push_back(*key);
            }
        }
        std::string conflict;
        if (!input.SetActionKeys(binding.action, keys, &conflict)) {
            input.SetActionKeys(binding.action, input.DefaultActionKeys(binding.action));
            if (!conflict.empty()) {
                Log::Error("settings: controls.keys." + binding.action + ": a key is bound to " +
                           conflict + " already; using the default");
            }
        }
    }
}

bool Settings::Rebind(std::string_view action, KeyCode key, std::string* conflict) {
    Input& input = Input::Of(owner);
    const std::string other = input.ActionOfKey(key, action);
    if (!other.empty()) {
        if (conflict != nullptr) {
            *conflict = other;
        }
        return false;
    }
    if (!input.SetActionKeys(action, {key}, conflict)) {
        return false;
    }
    UserSettings next = settings;
    auto& keys = next.controls.keys;
    auto it = std::find_if(keys.begin(), keys.end(),
                           [action](const ActionBinding& b) { return b.action == action; });
    if (it == keys.end()) {
        it = keys.insert(keys.end(), ActionBinding{std::string(action), {}});
    }
    it->keys = {KeyName(key)};
    Set(next);
    return true;
}

void Settings::ResetBindings() {
    UserSettings next = settings;
    next.controls.keys.clear();
    Set(next);
}

}  // namespace engine
