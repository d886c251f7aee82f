#pragma once
// The settings screen's rows, cloned from its row templates into the list: a header per group
// and a slider or toggle row per described setting with a label (in the descriptions' order,
// each named "section.key", its slider given the setting's range), then a "KEYS" header and a
// key row per input action ("Key Jump"), with the reset row moved after them.

#include <string>
#include <vector>

#include "ui/SettingRow.h"
#include "ui/SettingsLayout.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

class SettingsRows {
  public:
    // The inactive rows cloned, and the list's rows that are not cloned; any may be missing.
    struct Templates {
        engine::GameObject* header = nullptr;
        engine::GameObject* slider = nullptr;
        engine::GameObject* toggle = nullptr;
        engine::GameObject* key = nullptr;
        engine::GameObject* reset = nullptr;      // kept, after the cloned rows
        engine::GameObject* scrollBar = nullptr;  // no row
    };

    // Clones the rows into `list`, then lists in `rows` every row of the list but the templates
    // and the scroll bar, in order, and in `settings` the settings they show.
    static void Build(engine::Engine& engine, const Templates& templates, engine::Transform& list,
                      std::vector<SettingRow>& settings, std::vector<SettingsListRow>& rows);
    // An input action's name in the current language ("SwitchWeapon" -> "Switch weapon" where
    // the language tables name none).
    static std::string ActionName(engine::Engine& engine, const std::string& action);
};
