/*
 * Fills the settings list by cloning template rows, then describes the result as SettingsListRow
 * entries. Build first gathers the settings to show, adds their rows and the key rows, and moves
 * the reset row to the end. It then walks the list's children in order, so the entries match what
 * is on screen. Object names tie the two steps together: a setting's row bears the setting's name,
 * and a key row bears "Key " and its action.
 */
#include "ui/SettingsRows.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <type_traits>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Texts.h"
#include "platform/ui/Toggle.h"

namespace {

// Names the header over the key rows, which belong to no setting and so have no group to take a
// title from.
constexpr const char* kKeysHeader = "settings.keys";

// "SwitchWeapon" -> "Switch weapon", for an action the language tables do not name.
std::string ReadableName(const std::string& action) {
    // A capital after the first letter starts a new word. The casts to unsigned char matter
    // because the character functions are undefined for negative values other than EOF, which a
    // plain char can hold.
    std::string out;
    for (std::size_t i = 0; i < action.size(); ++i) {
        const char c = action[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) {
            out += ' ';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

engine::GameObject* Child(engine::GameObject& object, std::string_view name) {
    // Looks at direct children only and returns the first match; a label nested deeper is found
    // through ChildLabel, which searches below the named child.
    for (engine::Transform* child : object.transform().children()) {
        if (child->gameObject().name == name) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

engine::Label* ChildLabel(engine::GameObject& object, std::string_view name) {
    engine::GameObject* child = Child(object, name);
    return child != nullptr ? child->GetComponentInChildren<engine::Label>(true) : nullptr;
}

// A clone of `row` at the end of the list, its label showing the text of `textKey`; still
// inactive, so its widget is set up before it first shows.
engine::GameObject& AddRow(engine::Engine& engine, engine::GameObject& row, engine::Transform& list,
                           const std::string& name, std::string_view textKey) {
    engine::GameObject& added = engine.Instantiate(row, &list);
    added.name = name;
    // An empty key leaves the clone's label alone, which key rows rely on: their names may have no
    // entry in the language tables, so AddKeyRows writes the text itself.
    if (engine::Label* label = ChildLabel(added, "Label"); label != nullptr && !textKey.empty()) {
        label->textKey = std::string(textKey);
    }
    return added;
}

// Every described setting with a label, by order.
std::vector<SettingRow> ShownSettings(engine::Engine& engine) {
    std::vector<SettingRow> shown;
    engine::UserSettings settings = engine::Settings::Of(engine).current();
    settings.ForEachField(
        [&](std::string_view section, const engine::SettingField& field, auto& value) {
            constexpr auto kind = SettingRow::KindOf<std::decay_t<decltype(value)>>();
            // Fields of a type that no kind of row can show are dropped at compile time, and
            // `value` serves just to give that type. Fields with an empty label are left out at
            // run time.
            if constexpr (kind.has_value()) {
                if (!field.label.empty()) {
                    shown.emplace_back(section, field, *kind);
                }
            }
        });
    // The sort is stable, so settings of equal order stay as ForEachField visited them: orders 20,
    // 10, 10 put both tens first, in their original sequence.
    std::stable_sort(shown.begin(), shown.end(), [](const SettingRow& a, const SettingRow& b) {
        return a.field().order < b.field().order;
    });
    return shown;
}

void AddSettingRows(engine::Engine& engine, const SettingsRows::Templates& templates,
                    engine::Transform& list, const std::vector<SettingRow>& settings) {
    std::string_view group;
    for (const SettingRow& setting : settings) {
        engine::GameObject* templateRow =
            setting.kind() == SettingRow::Kind::Toggle ? templates.toggle : templates.slider;
        // Skipping comes before the header check, so a setting that cannot get a row does not
        // leave a header behind on its own.
        if (templateRow == nullptr) {
            continue;
        }
        // A header is added wherever the group differs from the one before. Groups A, A, B give
        // two headers, but A, B, A would give three, so a group's settings need neighbouring
        // orders. Settings with an empty group at the start get none.
        if (setting.field().group != group && templates.header != nullptr) {
            group = setting.field().group;
            AddRow(engine, *templates.header, list, "Header " + std::string(group), group)
                .SetActive(true);
        }
        engine::GameObject& row =
            AddRow(engine, *templateRow, list, setting.Name(), setting.field().label);
        // The clone is still inactive, so the search includes inactive objects, and the slider is
        // configured before the row is switched on.
        if (auto* slider = row.GetComponentInChildren<engine::Slider>(true)) {
            setting.Configure(*slider);
        }
        row.SetActive(true);
    }
}

void AddKeyRows(engine::Engine& engine, const SettingsRows::Templates& templates,
                engine::Transform& list) {
    if (templates.key == nullptr) {
        return;
    }
    if (templates.header != nullptr) {
        AddRow(engine, *templates.header, list, "Header keys", kKeysHeader).SetActive(true);
    }
    for (const std::string& action : engine::Input::Of(engine).ActionNames()) {
        // Build recognises key rows by this prefix and cuts it off to get the action, so the two
        // have to change together.
        engine::GameObject& row = AddRow(engine, *templates.key, list, "Key " + action, {});
        if (engine::Label* label = ChildLabel(row, "Label")) {
            label->text = SettingsRows::ActionName(engine, action);
        }
        row.SetActive(true);
    }
}

}  // namespace

void SettingsRows::Build(engine::Engine& engine, const Templates& templates,
                         engine::Transform& list, std::vector<SettingRow>& settings,
                         std::vector<SettingsListRow>& rows) {
    settings = ShownSettings(engine);
    AddSettingRows(engine, templates, list, settings);
    AddKeyRows(engine, templates, list);
    // The new rows were added after the reset row. Detaching it and attaching it again makes it
    // the last child, but only if it sits directly in the list.
    if (templates.reset != nullptr && templates.reset->transform().parent() == &list) {
        templates.reset->transform().SetParent(nullptr, false);
        templates.reset->transform().SetParent(&list, false);
    }
    for (engine::Transform* child : list.children()) {
        engine::GameObject& object = child->gameObject();
        // The templates and the scroll bar can be children of the list too, but they are not rows.
        // Any other child becomes one, even if it was not cloned here.
        if (&object == templates.header || &object == templates.slider ||
            &object == templates.toggle || &object == templates.key ||
            &object == templates.scrollBar) {
            continue;
        }
        SettingsListRow row;
        row.object = &object;
        row.background = object.GetComponent<engine::Image>();
        row.label = ChildLabel(object, "Label");
        row.value = ChildLabel(object, "Value");
        // Headers, key rows and the reset row match no setting's name and keep -1, which callers
        // take to mean there is no setting to read or write.
        for (std::size_t i = 0; i < settings.size(); ++i) {
            if (object.name == settings[i].Name()) {
                row.setting = static_cast<int>(i);
            }
        }
        // The order of the tests decides the kind: a row with a slider counts as a slider row even
        // if it also holds a button. A row with none of the three widgets stays a header.
        if (object.GetComponentInChildren<engine::Slider>(true) != nullptr) {
            row.kind = SettingsListRow::Kind::Slider;
        } else if (object.GetComponentInChildren<engine::Toggle>(true) != nullptr) {
            row.kind = SettingsListRow::Kind::Toggle;
        } else if (object.GetComponentInChildren<engine::Button>(true) != nullptr) {
            row.kind = SettingsListRow::Kind::Button;
            if (object.name.starts_with("Key ")) {
                row.kind = SettingsListRow::Kind::Key;
                // The prefix is four characters long, so "Key Jump" gives the action "Jump". The
                // value label then becomes the one under "Key", where the bound keys are shown.
                row.action = object.name.substr(4);
                row.value = ChildLabel(object, "Key");
            }
        }
        rows.push_back(row);
    }
}

std::string SettingsRows::ActionName(engine::Engine& engine, const std::string& action) {
    // For "Jump" this looks up "action.Jump" and, if the tables lack it, falls back to a name made
    // from the action itself.
    const std::string* named = engine::Texts::Of(engine).Find("action." + action);
    return named != nullptr ? *named : ReadableName(action);
}
