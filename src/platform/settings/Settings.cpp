/*
 * Keeps two copies of the player's settings, those in force and those last known to be in the
 * file, and passes the ones in force on to audio, input, UI, texts, renderer and window. Set
 * stores a value, applies it and saves it; Use fills both copies, so loading writes nothing back.
 * Rebind and ResetBindings edit a copy and hand it to Set, which makes the binding list the source
 * from which the input's keys are rebuilt.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Texts.h"
#include "platform/ui/Ui.h"

namespace engine {

SettingFollowed FollowedUiScale(Engine& engine) {
    return {Settings::Of(engine).UiScale(), {}};
}

SettingFollowed FollowedLanguage(Engine& engine) {
    return {0.0f, Texts::Of(engine).Language()};
}

void Settings::RegisterGameSetting(std::string_view section, const SettingField& field,
                                   GameSettingValue value) {
    // The default goes into both copies, so registering a setting does not by itself make them
    // differ and cause a write.
    for (UserSettings* target : {&settings, &written}) {
        auto known = std::find_if(target->gameSections.begin(), target->gameSections.end(),
                                  [&](const GameSettingsSection& s) { return s.name == section; });
        if (known == target->gameSections.end()) {
            known = target->gameSections.insert(target->gameSections.end(),
                                                GameSettingsSection{std::string(section), {}});
        }
        if (known->Find(field.key) == nullptr) {
            known->settings.push_back({field, value});
        }
    }
}

void Settings::Use(const UserSettings& value) {
    settings = value;
    written = value;
    Apply();
}

void Settings::Set(const UserSettings& value) {
    if (value == settings) {
        return;
    }
    // Stored before applying, because Apply() reads the member.
    settings = value;
    Apply();
    Save();
}

bool Settings::Save() {
    // A run without a file, or without changes since the last write, counts as saved.
    if (path.empty() || settings == written) {
        return true;
    }
    if (!settings.Save(path)) {
        return false;
    }
    // Updated only after a successful write, so after a failure the copies still differ and the
    // next Save tries again.
    written = settings;
    return true;
}

// Also the first step of Apply, so a dragged slider and its final value take effect through the
// same calls.
void Settings::Preview(const UserSettings& value) {
    Audio& audio = Audio::Of(owner);
    audio.SetMasterVolume(value.audio.masterVolume);
    audio.SetEffectsVolume(value.audio.effectsVolume);
    Input& input = Input::Of(owner);
    input.SetGamepadDeadZone(value.controls.deadZone);
    input.SetStickStyle({value.controls.stickSize, value.controls.stickOpacity});
}

void Settings::Apply(const UserSettings& value) {
    Preview(value);
    ApplyBindings(value);
    Ui::Of(owner).SetScale(value.ui.scale.value_or(defaultUiScale));
    Texts::Of(owner).Use(value.ui.language);
    if (Renderer* renderer = Renderer::Find(owner)) {
        renderer->SetShadowQuality(value.graphics.shadows);
    }
    // Calling an empty std::function throws, so a run without an applier skips the window section.
    if (windowApplier) {
        windowApplier(value.window);
    }
}

void Settings::ApplyBindings(const UserSettings& value) {
    Input& input = Input::Of(owner);
    // Starts from the project's keys, so an action whose binding has left the list does not keep
    // its old keys.
    input.ResetActionKeys();
    // A binding of the file stands when no key of it is held by another action: by that
    // action's binding in the file, or by its default keys when the file leaves it out or its
    // binding is refused. Two bindings claiming one key are both refused, so which of them is
    // listed first does not matter; a refused action takes its default keys back, which may
    // refuse another binding, so the check repeats until nothing more is refused.
    const std::vector<ActionBinding>& bindings = value.controls.keys;
    std::vector<std::vector<KeyCode>> keys(bindings.size());
    std::vector<std::string> refusal(bindings.size());  // empty while the binding stands
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        for (const std::string& name : bindings[i].keys) {
            if (auto key = KeyFromName(name)) {
                keys[i].push_back(*key);
            }
        }
    }
    const std::vector<std::string> actions = input.ActionNames();
    const auto standing = [&](std::string_view action) -> const std::vector<KeyCode>* {
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i].action == action && refusal[i].empty()) {
                return &keys[i];
            }
        }
        return nullptr;
    };
    // Refusals are never lifted and each repeat follows at least one new one, so the loop ends.
    // Example: defaults Fire=F, Jump=G, Use=H, and a file with Fire=G, Jump=H. Pass one refuses
    // Jump, since Use holds H; Jump falls back to G, so pass two refuses Fire; pass three finds
    // nothing.
    for (bool refused = true; refused;) {
        refused = false;
        // Built in full before this pass refuses anything, so two bindings claiming one key each
        // find the other holding it.
        std::vector<std::pair<KeyCode, std::string_view>> held;  // key, action, as things stand
        for (const std::string& action : actions) {
            const std::vector<KeyCode>* own = standing(action);
            for (KeyCode key : own != nullptr ? *own : input.DefaultActionKeys(action)) {
                held.emplace_back(key, action);
            }
        }
        std::vector<std::string> found(bindings.size());
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            if (std::find(actions.begin(), actions.end(), bindings[i].action) == actions.end()) {
                continue;  // the project has no such action; refused below, without a line
            }
            for (std::size_t k = 0; k < keys[i].size() && refusal[i].empty() && found[i].empty();
                 ++k) {
                for (const auto& [key, action] : held) {
                    if (key == keys[i][k] && action != bindings[i].action) {
                        found[i] = std::string(KeyName(key)) + " is bound to " +
                                   std::string(action) + " as well; using the default";
                        break;
                    }
                }
            }
        }
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            if (!found[i].empty()) {
                refusal[i] = std::move(found[i]);
                refused = true;
            }
        }
    }
    // Clear the rebound actions first, so a binding may take a key another action gives up.
    for (const ActionBinding& binding : bindings) {
        input.SetActionKeys(binding.action, {});
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string& action = bindings[i].action;
        if (refusal[i].empty()) {
            input.SetActionKeys(action, keys[i]);
            continue;
        }
        // The last pass counted these defaults as held, so no standing binding of another known
        // action uses them.
        input.SetActionKeys(action, input.DefaultActionKeys(action));
        Log::Error("settings: controls.keys." + action + ": " + refusal[i]);
    }
}

bool Settings::Rebind(std::string_view action, KeyCode key, std::string* conflict) {
    Input& input = Input::Of(owner);
    // Checked before anything changes, so a refusal leaves both the input and the stored settings
    // as they were.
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
    // The input has accepted the key; now the list must say the same, or the next Apply would undo
    // it. Set rebuilds the input's keys from the list and saves.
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
    // With an empty list, ApplyBindings does no more than reset the input to the project's keys.
    next.controls.keys.clear();
    Set(next);
}

}  // namespace engine
