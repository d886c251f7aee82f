/*
 * Moves settings between the stored values and the list's widgets. BuildRows creates the rows and
 * hooks up their widgets; after that a widget's change runs Commit, or Preview while a live slider
 * moves, and both read the widgets' positions into a copy of the current settings. Refresh goes
 * the other way, with `refreshing` set so that its own writes are not committed. `focus` indexes
 * `focusable`, whose entries index `rows`, with -1 for BACK. Scrolling changes `firstRow`, then
 * runs Layout before ApplyFocus. While `capture` holds an action, OnFrame runs Capture instead of
 * reading the menu.
 */
#include "ui/SettingsPanel.h"

#include <algorithm>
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
#include "ui/SettingsRows.h"

// Sections: building the rows (SettingsRows clones them) · showing the settings · focus and
// input · key capture · committing · dragging the list (ListDrag).

namespace {

// List drags go after the widgets and before the UI's buttons.
constexpr int kPointerOrder =
    (engine::Ui::kWidgetPointerOrder + engine::Ui::kButtonPointerOrder) / 2;

// An unfocused row keeps its background image and just turns it transparent, so ApplyFocus moves
// the highlight by recolouring alone.
const engine::Color kRowClear{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color kRowFocus{1.0f, 1.0f, 1.0f, 0.1f};
const engine::Color kBackColor{0.55f, 0.09f, 0.06f, 0.92f};
const engine::Color kBackFocus{0.8f, 0.16f, 0.1f, 1.0f};
const engine::Color kHintColor{0.62f, 0.64f, 0.7f, 1.0f};
const engine::Color kWarningColor{1.0f, 0.45f, 0.3f, 1.0f};
// Layout and SetMessage compare the message with the texts of these two keys to tell the hint from
// any other message, and swap one for the other when the panel turns compact.
constexpr const char* kHint = "settings.hint";
constexpr const char* kCompactHint = "settings.hint_compact";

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
    // Without a list there are no rows and `focusable` stays empty, so the methods that read it
    // check for that before indexing with `focus`.
    engine::RectTransform* listRect = list.Get();
    if (listRect == nullptr) {
        return;
    }
    engine::Button* reset = resetButton.Get();
    // The reset template is the button's parent, the whole row, because that is what has to move
    // to the end of the list.
    const SettingsRows::Templates templates{
        headerRowTemplate.Get(),
        sliderRowTemplate.Get(),
        toggleRowTemplate.Get(),
        keyRowTemplate.Get(),
        reset != nullptr && reset->transform().parent() != nullptr
            ? &reset->transform().parent()->gameObject()
            : nullptr,
        scrollBar.Get() != nullptr ? &scrollBar->gameObject() : nullptr,
    };
    SettingsRows::Build(engine(), templates, listRect->transform(), settingRows, rows);
    // The listeners below keep a row's index rather than a reference, so they look the row up in
    // `rows` at each call. The indices hold because `rows` is not reordered or resized after this.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const SettingsListRow& row = rows[index];
        if (engine::Slider* slider = SliderOf(row)) {
            // Runs on each change of the slider, so the value text follows the handle. Settings
            // whose field is marked live are also previewed on the way; the others wait for the
            // commit listener. During Refresh just the text is updated, as the other widgets may
            // still show old values.
            slider->AddListener([this, index](float) {
                ShowValue(rows[index]);
                if (!refreshing && rows[index].setting >= 0 &&
                    settingRows[static_cast<std::size_t>(rows[index].setting)].field().live) {
                    Preview();
                }
            });
            slider->AddCommitListener([this](float) { Commit(); });
        } else if (engine::Toggle* toggle = ToggleOf(row)) {
            toggle->AddListener([this](bool) { Commit(); });
        } else if (row.kind == SettingsListRow::Kind::Key) {
            if (auto* button = row.object->GetComponentInChildren<engine::Button>(true)) {
                button->AddListener([this, action = row.action] { BeginCapture(action); });
            }
        }
        if (row.kind != SettingsListRow::Kind::Header) {
            focusable.push_back(static_cast<int>(index));
        }
    }
    // Being last, BACK follows the final row on the way down and, as the focus wraps round, comes
    // right before the first one on the way up.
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

// One number stands for either widget: a slider's value, or 1 and 0 for a toggle that is on or
// off. Refresh turns it back with a threshold of 0.5. Rows with neither widget give 0, but callers
// that write settings skip those by their `setting` of -1.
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
    // The canvas may be unchanged since the last time the panel was open, so the layout is
    // invalidated to make Fit run again. Layout then comes before SetMessage, which needs to know
    // whether the panel is compact to pick the hint.
    layout.Invalidate();
    Refresh();
    Layout();
    ApplyFocus();
    SetMessage(Text(kHint), false);
    pointerHandler = engine::Input::Of(engine()).AddPointerHandler(
        [this](const engine::Pointer& pointer) { return OnPointer(pointer); }, kPointerOrder);
}

void SettingsPanel::OnDisable() {
    // The handler's lambda holds `this`, so it is registered just while the panel is enabled.
    // Resetting the drag and the capture keeps a half-finished one from carrying on at the next
    // opening.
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
    // Commit reads all the widgets at once. If setting the first one committed, the rows further
    // down, still at their old positions, would be written over the current settings. The flag
    // holds that back until each widget has its new value.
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
    // A second pass writes the value texts, so they are right even for a widget whose position did
    // not change.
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
        // The row being captured shows the prompt in place of its keys, so this has to run again
        // after each start, end or cancel of a capture. Other rows join their keys with a slash,
        // and an action with no keys gets a dash instead of a blank.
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
        // Key rows get their names as plain text, not through a text key, so they have to be
        // looked up again here. Refresh then rewrites the value and key texts.
        if (row.label != nullptr) {
            row.label->text = ActionName(row.action);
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
    // Swaps just the hint between its long and compact forms. A capture prompt, a warning or a
    // result stays as it is when the canvas changes size.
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
    // Adding `count` keeps the sum from going negative: with 12 entries, moving up from 0 gives (0
    // - 1 + 12) % 12 = 11, which is BACK. This holds for steps no larger than `count`.
    focus = (focus + delta + count) % count;
    const int row = focusable[static_cast<std::size_t>(focus)];
    if (row >= 0) {
        // Keep a section's header in view with its first row.
        const bool afterHeader = row > 0 && rows[static_cast<std::size_t>(row - 1)].kind ==
                                                SettingsListRow::Kind::Header;
        // Scrolls by the least that shows the row. With 8 rows visible from row 0, moving to row 8
        // sets `firstRow` to 8 - 8 + 1 = 1. Going up to row 5 under a header at row 4 sets it to
        // 4. Moving to BACK leaves the scroll position alone.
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
            // A widget gets the focus only while it is running, so a focused row whose widget is
            // inactive does not have it. That is why ApplyFocus is called again after Layout.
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
    // The menu is not read during a capture, so a key such as an arrow or Enter can be chosen for
    // an action without also moving the focus or pressing a row. The frame that ends the capture
    // returns here as well.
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
    // The capture has to begin before RefreshKeys, which finds the waiting row by the capture's
    // action. The focus moves to that row too, since a click can start a capture on a row that was
    // not focused.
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
        // Returning early leaves the prompt in place. The other outcomes set a message and then
        // rewrite the key rows, which replaces the prompt with the action's keys.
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
    return SettingsRows::ActionName(engine(), action);
}

// --- Committing -----------------------------------------------------------------------------

void SettingsPanel::Preview() {
    engine::Settings& settings = engine::Settings::Of(engine());
    // Starts from a copy of the current settings, so settings without a row keep their values.
    // Unlike Commit, this hands the result to Preview and not to Set.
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
    // Choosing a language changes the texts' revision during Set, so the number is taken before it
    // and compared after. Relabel sets widgets again through Refresh, whose flag stops that from
    // coming back into Commit.
    const int revision = engine::Texts::Of(engine()).Revision();
    settings.Set(next);
    if (engine::Texts::Of(engine()).Revision() != revision) {
        Relabel();
    }
}

void SettingsPanel::OnBtnBackClicked() {
    // During a capture, BACK cancels just the capture and leaves the panel open; pressing it again
    // closes the panel.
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
    // Only the controls go back to their defaults; the copy carries the other sections over
    // unchanged. The capture is cancelled before Refresh so that no key row is left showing the
    // prompt.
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
    // Pointer movement is measured against rows in pixels, so the row height is scaled up from
    // canvas units: 50 units at a scale of 1.5 make 75 pixels a row.
    const float rowPixels = layout.RowHeight() * (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
    // Both values are read before the drag handles the event, as it can change them. An event that
    // ends a drag therefore still updates the layout and focus, even if the first row stayed the
    // same.
    const bool wasDragging = drag.dragging();
    const int before = firstRow;
    const bool taken = drag.OnPointer(engine(), *listRect, pointer, rowPixels, firstRow);
    if (wasDragging || firstRow != before) {
        Layout();
        ApplyFocus();
    }
    return taken;
}
