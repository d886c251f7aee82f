#include "ui/SettingsPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Texts.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Ui.h"

// Sections: building the rows · showing the settings · focus and input · key capture ·
// committing · dragging the list (ListDrag).

namespace {

// List drags go after the widgets and before the UI's buttons.
constexpr int kPointerOrder =
    (engine::Ui::kWidgetPointerOrder + engine::Ui::kButtonPointerOrder) / 2;

const engine::Color kRowClear{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color kRowFocus{1.0f, 1.0f, 1.0f, 0.1f};
const engine::Color kBackColor{0.55f, 0.09f, 0.06f, 0.92f};
const engine::Color kBackFocus{0.8f, 0.16f, 0.1f, 1.0f};
const engine::Color kHintColor{0.62f, 0.64f, 0.7f, 1.0f};
const engine::Color kWarningColor{1.0f, 0.45f, 0.3f, 1.0f};
constexpr const char* kHint = "settings.hint";
constexpr const char* kCompactHint = "settings.hint_compact";
constexpr const char* kKeysHeader = "settings.keys";

// "SwitchWeapon" -> "Switch weapon", for an action the language tables do not name.
std::string ReadableName(const std::string& action) {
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
    if (engine::Label* label = ChildLabel(added, "Label"); label != nullptr && !textKey.empty()) {
        label->textKey = std::string(textKey);
    }
    return added;
}

}  // namespace

void SettingsPanel::Reflect(engine::FieldVisitor& v) {
    v("panel", panel);
    v("list", list);
    v("scrollBar", scrollBar);
    v("headerRowTemplate", headerRowTemplate);
    v("sliderRowTemplate", sliderRowTemplate);
    v("toggleRowTemplate", toggleRowTemplate);
    v("keyRowTemplate", keyRowTemplate);
    v("resetButton", resetButton);
    v("backButton", backButton);
    v("message", message);
}

void SettingsPanel::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnBtnBackClicked", this, &SettingsPanel::OnBtnBackClicked);
    table.Add("OnBtnResetClicked", this, &SettingsPanel::OnBtnResetClicked);
}

void SettingsPanel::OnCreate() {
    BuildRows();
}

// --- Building the rows ----------------------------------------------------------------------

void SettingsPanel::BuildRows() {
    engine::RectTransform* listRect = list.Get();
    if (listRect == nullptr) {
        return;
    }
    engine::Transform& listTransform = listRect->transform();
    AddSettingRows(listTransform);
    AddKeyRows(listTransform);
    // The reset row moves to the end again.
    if (engine::Button* reset = resetButton.Get()) {
        engine::Transform* resetRow = reset->transform().parent();
        if (resetRow != nullptr && resetRow->parent() == &listTransform) {
            resetRow->SetParent(nullptr, false);
            resetRow->SetParent(&listTransform, false);
        }
    }
    CollectRows(listTransform);
}

void SettingsPanel::AddSettingRows(engine::Transform& listTransform) {
    engine::UserSettings settings = engine::Settings::Of(engine()).current();
    settings.ForEachField(
        [this](std::string_view section, const engine::SettingField& field, auto& value) {
            constexpr auto kind = SettingRow::KindOf<std::decay_t<decltype(value)>>();
            if constexpr (kind.has_value()) {
                if (!field.label.empty()) {
                    settingRows.emplace_back(section, field, *kind);
                }
            }
        });
    std::stable_sort(
        settingRows.begin(), settingRows.end(),
        [](const SettingRow& a, const SettingRow& b) { return a.field().order < b.field().order; });
    std::string_view group;
    for (const SettingRow& setting : settingRows) {
        const bool toggle = setting.kind() == SettingRow::Kind::Toggle;
        engine::GameObject* templateRow =
            toggle ? toggleRowTemplate.Get() : sliderRowTemplate.Get();
        if (templateRow == nullptr) {
            continue;
        }
        if (setting.field().group != group && headerRowTemplate.Get() != nullptr) {
            group = setting.field().group;
            AddRow(engine(), *headerRowTemplate, listTransform, "Header " + std::string(group),
                   group)
                .SetActive(true);
        }
        engine::GameObject& row =
            AddRow(engine(), *templateRow, listTransform, setting.Name(), setting.field().label);
        if (auto* slider = row.GetComponentInChildren<engine::Slider>(true)) {
            setting.Configure(*slider);
        }
        row.SetActive(true);
    }
}

void SettingsPanel::AddKeyRows(engine::Transform& listTransform) {
    engine::GameObject* templateRow = keyRowTemplate.Get();
    if (templateRow == nullptr) {
        return;
    }
    if (headerRowTemplate.Get() != nullptr) {
        AddRow(engine(), *headerRowTemplate, listTransform, "Header keys", kKeysHeader)
            .SetActive(true);
    }
    for (const std::string& action : engine::Input::Of(engine()).ActionNames()) {
        engine::GameObject& row =
            AddRow(engine(), *templateRow, listTransform, "Key " + action, {});
        if (engine::Label* label = ChildLabel(row, "Label")) {
            label->text = ActionName(action);
        }
        row.SetActive(true);
    }
}

void SettingsPanel::CollectRows(engine::Transform& listTransform) {
    for (engine::Transform* child : listTransform.children()) {
        engine::GameObject& object = child->gameObject();
        if (&object == headerRowTemplate.Get() || &object == sliderRowTemplate.Get() ||
            &object == toggleRowTemplate.Get() || &object == keyRowTemplate.Get() ||
            (scrollBar.Get() != nullptr && &object == &scrollBar->gameObject())) {
            continue;
        }
        SettingsListRow row;
        row.object = &object;
        row.background = object.GetComponent<engine::Image>();
        row.value = ChildLabel(object, "Value");
        for (std::size_t i = 0; i < settingRows.size(); ++i) {
            if (object.name == settingRows[i].Name()) {
                row.setting = static_cast<int>(i);
            }
        }
        if (object.GetComponentInChildren<engine::Slider>(true) != nullptr) {
            row.kind = SettingsListRow::Kind::Slider;
        } else if (auto* toggle = object.GetComponentInChildren<engine::Toggle>(true)) {
            row.kind = SettingsListRow::Kind::Toggle;
            toggle->AddListener([this](bool) { Commit(); });
        } else if (auto* button = object.GetComponentInChildren<engine::Button>(true)) {
            row.kind = SettingsListRow::Kind::Button;
            if (object.name.rfind("Key ", 0) == 0) {
                row.kind = SettingsListRow::Kind::Key;
                row.action = object.name.substr(4);
                row.value = ChildLabel(object, "Key");
                button->AddListener([this, action = row.action] { BeginCapture(action); });
            }
        }
        if (row.kind == SettingsListRow::Kind::Slider) {
            auto* slider = object.GetComponentInChildren<engine::Slider>(true);
            const std::size_t index = rows.size();
            slider->AddListener([this, index](float) {
                ShowValue(rows[index]);
                if (!refreshing && rows[index].setting >= 0 &&
                    settingRows[static_cast<std::size_t>(rows[index].setting)].field().live) {
                    Preview();
                }
            });
            slider->AddCommitListener([this](float) { Commit(); });
        }
        rows.push_back(row);
    }
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[static_cast<std::size_t>(i)].kind != SettingsListRow::Kind::Header) {
            focusable.push_back(i);
        }
    }
    focusable.push_back(-1);  // BACK
}

engine::Slider* SettingsPanel::SliderOf(const SettingsListRow& row) const {
    return row.kind == SettingsListRow::Kind::Slider
               ? row.object->GetComponentInChildren<engine::Slider>(true)
               : nullptr;
}

engine::Toggle* SettingsPanel::ToggleOf(const SettingsListRow& row) const {
    return row.kind == SettingsListRow::Kind::Toggle
               ? row.object->GetComponentInChildren<engine::Toggle>(true)
               : nullptr;
}

float SettingsPanel::PositionOf(const SettingsListRow& row) const {
    if (const engine::Slider* slider = SliderOf(row)) {
        return slider->value;
    }
    if (const engine::Toggle* toggle = ToggleOf(row)) {
        return toggle->isOn ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// --- Showing the settings -------------------------------------------------------------------

void SettingsPanel::OnEnable() {
    capture.Cancel();
    focus = 0;
    firstRow = 0;
    layout.Invalidate();
    Refresh();
    Layout();
    ApplyFocus();
    SetMessage(Text(kHint), false);
    pointerHandler = engine::Input::Of(engine()).AddPointerHandler(
        [this](const engine::Pointer& pointer) { return OnPointer(pointer); }, kPointerOrder);
}

void SettingsPanel::OnDisable() {
    engine::Input::Of(engine()).RemovePointerHandler(pointerHandler);
    pointerHandler = 0;
    drag.Reset();
    capture.Cancel();
}

std::string SettingsPanel::focusedSetting() const {
    const int row = focusable.empty() ? -1 : focusable[static_cast<std::size_t>(focus)];
    if (row < 0 || rows[static_cast<std::size_t>(row)].setting < 0) {
        return {};
    }
    return settingRows[static_cast<std::size_t>(rows[static_cast<std::size_t>(row)].setting)]
        .Name();
}

void SettingsPanel::Refresh() {
    engine::UserSettings s = engine::Settings::Of(engine()).current();
    refreshing = true;
    for (const SettingsListRow& row : rows) {
        if (row.setting < 0) {
            continue;
        }
        const float position =
            settingRows[static_cast<std::size_t>(row.setting)].Position(s, engine());
        if (engine::Slider* slider = SliderOf(row)) {
            slider->SetValue(position);
        } else if (engine::Toggle* toggle = ToggleOf(row)) {
            toggle->SetIsOn(position > 0.5f);
        }
    }
    refreshing = false;
    for (const SettingsListRow& row : rows) {
        ShowValue(row);
    }
    RefreshKeys();
}

void SettingsPanel::RefreshKeys() {
    const engine::Input& input = engine::Input::Of(engine());
    for (SettingsListRow& row : rows) {
        if (row.kind != SettingsListRow::Kind::Key || row.value == nullptr) {
            continue;
        }
        std::string text;
        if (row.action == capture.action()) {
            text = Text("settings.press_key");
        } else {
            for (engine::KeyCode key : input.ActionKeys(row.action)) {
                text += (text.empty() ? "" : "  /  ") + engine::KeyName(key);
            }
        }
        row.value->text = text.empty() ? "\u2014" : text;
    }
}

void SettingsPanel::ShowValue(const SettingsListRow& row) {
    if (row.value == nullptr || row.setting < 0) {
        return;
    }
    row.value->text = settingRows[static_cast<std::size_t>(row.setting)].Shown(
        PositionOf(row), engine::Texts::Of(engine()));
}

void SettingsPanel::Relabel() {
    for (const SettingsListRow& row : rows) {
        if (row.kind != SettingsListRow::Kind::Key) {
            continue;
        }
        if (engine::Label* label = ChildLabel(*row.object, "Label")) {
            label->text = ActionName(row.action);
        }
    }
    Refresh();
    SetMessage(Text(kHint), false);
}

void SettingsPanel::Layout() {
    const SettingsLayout::Parts parts{panel.Get(), list.Get(), scrollBar.Get(), backButton.Get(),
                                      message.Get()};
    if (!layout.Fit(parts, rows, firstRow)) {
        return;
    }
    const bool compact = layout.compact();
    if (capture.action().empty() && message.Get() != nullptr &&
        (message->text == Text(kHint) || message->text == Text(kCompactHint))) {
        message->text = Text(compact ? kCompactHint : kHint);
    }
}

// --- Focus and input ------------------------------------------------------------------------

void SettingsPanel::MoveFocus(int delta) {
    const int count = static_cast<int>(focusable.size());
    if (count == 0) {
        return;
    }
    focus = (focus + delta + count) % count;
    const int row = focusable[static_cast<std::size_t>(focus)];
    if (row >= 0) {
        // Keep a section's header in view with its first row.
        const bool afterHeader = row > 0 && rows[static_cast<std::size_t>(row - 1)].kind ==
                                                SettingsListRow::Kind::Header;
        if (row < firstRow || (afterHeader && row - 1 < firstRow)) {
            firstRow = afterHeader ? row - 1 : row;
        } else if (row >= firstRow + layout.visibleRows()) {
            firstRow = row - layout.visibleRows() + 1;
        }
    }
    Layout();
    ApplyFocus();
}

void SettingsPanel::ApplyFocus() {
    const int focusedRow = focusable.empty() ? -1 : focusable[static_cast<std::size_t>(focus)];
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        SettingsListRow& row = rows[static_cast<std::size_t>(i)];
        const bool focused = i == focusedRow;
        if (row.background != nullptr) {
            row.background->color = focused ? kRowFocus : kRowClear;
        }
        if (engine::Slider* slider = SliderOf(row)) {
            slider->SetFocused(focused && slider->IsRunning());
        }
        if (engine::Toggle* toggle = ToggleOf(row)) {
            toggle->SetFocused(focused && toggle->IsRunning());
        }
    }
    if (engine::Button* back = backButton.Get()) {
        if (auto* image = back->GetComponent<engine::Image>()) {
            image->color = focusedRow == -1 ? kBackFocus : kBackColor;
        }
    }
}

void SettingsPanel::OnFrame() {
    Layout();
    if (!capture.action().empty()) {
        Capture();
        return;
    }
    const engine::MenuCommand command =
        menu.Read(engine::Input::Of(engine()), engine().time().unscaledDeltaTime);
    switch (command) {
        case engine::MenuCommand::Up:
            MoveFocus(-1);
            break;
        case engine::MenuCommand::Down:
            MoveFocus(1);
            break;
        case engine::MenuCommand::Back:
            OnBtnBackClicked();
            break;
        case engine::MenuCommand::Submit:
            Submit();
            break;
        default:
            break;
    }
}

void SettingsPanel::Submit() {
    const int index = focusable.empty() ? -1 : focusable[static_cast<std::size_t>(focus)];
    if (index == -1) {
        OnBtnBackClicked();
        return;
    }
    const SettingsListRow& row = rows[static_cast<std::size_t>(index)];
    engine::Slider* slider = SliderOf(row);
    if (slider != nullptr && row.setting >= 0 &&
        settingRows[static_cast<std::size_t>(row.setting)].Cycles()) {
        // Enter / A steps the choices, round from the last to the first.
        slider->Nudge(slider->value >= slider->maxValue
                          ? -static_cast<int>(slider->maxValue - slider->minValue)
                          : 1);
    } else if (row.kind == SettingsListRow::Kind::Key ||
               row.kind == SettingsListRow::Kind::Button) {
        if (auto* button = row.object->GetComponentInChildren<engine::Button>()) {
            button->Click();
        }
    }
}

// --- Key capture ----------------------------------------------------------------------------

void SettingsPanel::BeginCapture(const std::string& action) {
    capture.Begin(action, engine().time().frameCount);
    for (int i = 0; i < static_cast<int>(focusable.size()); ++i) {
        const int row = focusable[static_cast<std::size_t>(i)];
        if (row >= 0 && rows[static_cast<std::size_t>(row)].action == action) {
            focus = i;
        }
    }
    ApplyFocus();
    RefreshKeys();
    SetMessage(engine::Texts::Of(engine()).Format("settings.press_key_for", ActionName(action)),
               false);
}

void SettingsPanel::Capture() {
    engine::Texts& texts = engine::Texts::Of(engine());
    switch (capture.Update(engine())) {
        case KeyCapture::Outcome::Waiting:
            return;
        case KeyCapture::Outcome::Cancelled:
            SetMessage(Text(kHint), false);
            break;
        case KeyCapture::Outcome::Bound:
            SetMessage(texts.Format("settings.bound", {ActionName(capture.boundAction()),
                                                       engine::KeyName(capture.key())}),
                       false);
            break;
        case KeyCapture::Outcome::Refused:
            SetMessage(texts.Format("settings.key_taken", {engine::KeyName(capture.key()),
                                                           ActionName(capture.conflict())}),
                       true);
            break;
    }
    RefreshKeys();
}

void SettingsPanel::SetMessage(const std::string& text, bool warning) {
    if (engine::Label* label = message.Get()) {
        label->text = text == Text(kHint) && layout.compact() ? Text(kCompactHint) : text;
        label->color = warning ? kWarningColor : kHintColor;
    }
}

const std::string& SettingsPanel::Text(const char* key) {
    return engine::Texts::Of(engine()).Get(key);
}

std::string SettingsPanel::ActionName(const std::string& action) {
    const std::string* named = engine::Texts::Of(engine()).Find("action." + action);
    return named != nullptr ? *named : ReadableName(action);
}

// --- Committing -----------------------------------------------------------------------------

void SettingsPanel::Preview() {
    engine::Settings& settings = engine::Settings::Of(engine());
    engine::UserSettings next = settings.current();
    for (const SettingsListRow& row : rows) {
        if (row.setting >= 0) {
            settingRows[static_cast<std::size_t>(row.setting)].Write(PositionOf(row), next,
                                                                     engine());
        }
    }
    settings.Preview(next);
}

void SettingsPanel::Commit() {
    if (refreshing) {
        return;
    }
    engine::Settings& settings = engine::Settings::Of(engine());
    engine::UserSettings next = settings.current();
    for (const SettingsListRow& row : rows) {
        if (row.setting >= 0) {
            settingRows[static_cast<std::size_t>(row.setting)].Write(PositionOf(row), next,
                                                                     engine());
        }
    }
    const int revision = engine::Texts::Of(engine()).Revision();
    settings.Set(next);
    if (engine::Texts::Of(engine()).Revision() != revision) {
        Relabel();
    }
}

void SettingsPanel::OnBtnBackClicked() {
    if (!capture.action().empty()) {
        capture.Cancel();
        RefreshKeys();
        SetMessage(Text(kHint), false);
        return;
    }
    gameObject().SetActive(false);
}

void SettingsPanel::OnBtnResetClicked() {
    engine::Settings& settings = engine::Settings::Of(engine());
    engine::UserSettings next = settings.current();
    next.controls = engine::ControlSettings{};
    settings.Set(next);
    capture.Cancel();
    Refresh();
    SetMessage(Text("settings.reset_done"), false);
}

// --- Dragging the list ----------------------------------------------------------------------

bool SettingsPanel::OnPointer(const engine::Pointer& pointer) {
    engine::RectTransform* listRect = list.Get();
    if (listRect == nullptr) {
        return false;
    }
    const engine::Canvas* canvas = listRect->canvas();
    const float rowPixels = layout.RowHeight() * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
    const bool wasDragging = drag.dragging();
    const int before = firstRow;
    const bool taken = drag.OnPointer(engine(), *listRect, pointer, rowPixels, firstRow);
    if (wasDragging || firstRow != before) {
        Layout();
        ApplyFocus();
    }
    return taken;
}
