#include "ui/SettingsPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/audio/Audio.h"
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
#include "player/CameraShake.h"
#include "waves/WaveDifficulty.h"

using engine::Vec2;

namespace {

// Frame caps offered, by the frame-cap slider's index; 0 is none.
constexpr int kFrameCaps[] = {0, 30, 60, 90, 120, 144, 240};
constexpr int kFrameCapCount = static_cast<int>(std::size(kFrameCaps));

// Panel layout in canvas units.
constexpr float kMargin = 14.0f;
constexpr float kMaxWidth = 820.0f;
constexpr float kMaxHeight = 700.0f;
constexpr float kTitleHeight = 58.0f;
constexpr float kMessageHeight = 34.0f;
constexpr float kFooterHeight = 66.0f;
constexpr float kRowHeight = 50.0f;
constexpr float kCompactRowHeight = 80.0f;
constexpr float kCompactBelow = 600.0f;  // panels narrower than this stack label over widget
constexpr float kSidePadding = 16.0f;
constexpr float kScrollBarWidth = 6.0f;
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
constexpr float kShortBelow = 440.0f;  // panels lower than this use a slimmer title and footer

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

std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
}

engine::RectTransform* ChildRect(engine::GameObject& object, std::string_view name) {
    for (engine::Transform* child : object.transform().children()) {
        if (child->gameObject().name == name) {
            return child->gameObject().GetComponent<engine::RectTransform>();
        }
    }
    return nullptr;
}

void Place(engine::RectTransform* rect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot = {0.5f, 0.5f},
           Vec2 position = {0.0f, 0.0f}, Vec2 size = {0.0f, 0.0f}) {
    if (rect == nullptr) {
        return;
    }
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}

// The shadow qualities in the order the row offers them.
constexpr const char* kShadowNames[] = {"off", "low", "high"};
constexpr const char* kShadowLabels[] = {"settings.off", "settings.low", "settings.high"};
// The languages in the order the row offers them, each named in its own language.
constexpr const char* kLanguageNames[] = {"English", "\u4e2d\u6587"};
constexpr int kLanguageCount = static_cast<int>(engine::Texts::kLanguages.size());

int LanguageIndex(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (code == engine::Texts::kLanguages[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return 0;
}

// The difficulty table's rows in slider order (easiest first).
int DifficultyIndex(const std::string& name) {
    const auto rows = WaveDifficulty::All();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(&WaveDifficulty::Normal() - rows.data());
}

const WaveDifficulty& DifficultyAt(float value) {
    const auto rows = WaveDifficulty::All();
    const int last = static_cast<int>(rows.size()) - 1;
    return rows[static_cast<std::size_t>(std::clamp(static_cast<int>(value), 0, last))];
}

int ShadowIndex(const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        if (name == kShadowNames[i]) {
            return i;
        }
    }
    return 2;
}

int FrameCapIndex(int maxFps) {
    int best = 0;
    for (int i = 0; i < kFrameCapCount; ++i) {
        if (std::abs(kFrameCaps[i] - maxFps) < std::abs(kFrameCaps[best] - maxFps)) {
            best = i;
        }
    }
    return best;
}

}  // namespace

void SettingsPanel::Reflect(engine::FieldVisitor& v) {
    v("panel", panel);
    v("list", list);
    v("scrollBar", scrollBar);
    v("masterVolume", masterVolume);
    v("effectsVolume", effectsVolume);
    v("fullscreen", fullscreen);
    v("vsync", vsync);
    v("frameCap", frameCap);
    v("uiScale", uiScale);
    v("shadows", shadows);
    v("difficulty", difficulty);
    v("language", language);
    v("stickSize", stickSize);
    v("stickOpacity", stickOpacity);
    v("deadZone", deadZone);
    v("cameraShake", cameraShake);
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
    if (engine::Slider* slider = difficulty.Get()) {
        // One stop per row of the difficulty table.
        slider->minValue = 0.0f;
        slider->maxValue = static_cast<float>(WaveDifficulty::All().size() - 1);
    }
    BuildRows();
}

void SettingsPanel::BuildRows() {
    engine::RectTransform* listRect = list.Get();
    if (listRect == nullptr) {
        return;
    }
    engine::Transform& listTransform = listRect->transform();
    // One key row per input action, then the reset row moves to the end again.
    if (engine::GameObject* templateRow = keyRowTemplate.Get()) {
        for (const std::string& action : engine::Input::Of(engine()).ActionNames()) {
            engine::GameObject& row = engine().Instantiate(*templateRow, &listTransform);
            row.name = "Key " + action;
            if (auto* label = ChildRect(row, "Label")) {
                if (auto* text = label->GetComponent<engine::Label>()) {
                    text->text = ActionName(action);
                }
            }
            row.SetActive(true);
        }
        if (engine::Button* reset = resetButton.Get()) {
            engine::Transform* resetRow = reset->transform().parent();
            if (resetRow != nullptr && resetRow->parent() == &listTransform) {
                resetRow->SetParent(nullptr, false);
                resetRow->SetParent(&listTransform, false);
            }
        }
    }
    for (engine::Transform* child : listTransform.children()) {
        engine::GameObject& object = child->gameObject();
        if (&object == keyRowTemplate.Get() ||
            (scrollBar.Get() != nullptr && &object == &scrollBar->gameObject())) {
            continue;
        }
        Row row;
        row.object = &object;
        row.background = object.GetComponent<engine::Image>();
        if (auto* value = ChildRect(object, "Value")) {
            row.value = value->GetComponent<engine::Label>();
        }
        if (auto* slider = object.GetComponentInChildren<engine::Slider>(true)) {
            row.kind = RowKind::Slider;
            slider->AddListener([this, slider](float) {
                ShowValue(*slider);
                if (!refreshing && slider == masterVolume.Get()) {
                    engine::Audio::Of(engine()).SetMasterVolume(slider->value);
                } else if (!refreshing && slider == effectsVolume.Get()) {
                    engine::Audio::Of(engine()).SetEffectsVolume(slider->value);
                }
            });
            slider->AddCommitListener([this](float) { Commit(); });
        } else if (auto* toggle = object.GetComponentInChildren<engine::Toggle>(true)) {
            row.kind = RowKind::Toggle;
            toggle->AddListener([this](bool) { Commit(); });
        } else if (auto* button = object.GetComponentInChildren<engine::Button>(true)) {
            row.kind = RowKind::Button;
            if (object.name.rfind("Key ", 0) == 0) {
                row.kind = RowKind::Key;
                row.action = object.name.substr(4);
                if (auto* key = ChildRect(object, "Key")) {
                    if (auto* text =
                            key->gameObject().GetComponentInChildren<engine::Label>(true)) {
                        row.value = text;
                    }
                }
                button->AddListener([this, action = row.action] { BeginCapture(action); });
            }
        }
        rows.push_back(row);
    }
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[static_cast<std::size_t>(i)].kind != RowKind::Header) {
            focusable.push_back(i);
        }
    }
    focusable.push_back(-1);  // BACK
}

void SettingsPanel::OnEnable() {
    capturing.clear();
    focus = 0;
    firstRow = 0;
    laidOutFirst = -1;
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
    dragPointer = -1000;
    capturing.clear();
}

void SettingsPanel::Refresh() {
    const engine::Settings& settings = engine::Settings::Of(engine());
    const engine::UserSettings& s = settings.current();
    refreshing = true;
    const auto set = [](const engine::Ref<engine::Slider>& ref, float value) {
        if (engine::Slider* slider = ref.Get()) {
            slider->SetValue(value);
        }
    };
    set(masterVolume, s.audio.masterVolume);
    set(effectsVolume, s.audio.effectsVolume);
    set(frameCap, static_cast<float>(FrameCapIndex(s.window.maxFps)));
    set(uiScale, settings.UiScale());
    set(shadows, static_cast<float>(ShadowIndex(s.graphics.shadows)));
    set(difficulty, static_cast<float>(DifficultyIndex(s.game.difficulty)));
    set(language, static_cast<float>(LanguageIndex(engine::Texts::Of(engine()).Language())));
    set(stickSize, s.controls.stickSize);
    set(stickOpacity, s.controls.stickOpacity);
    set(deadZone, s.controls.deadZone);
    if (engine::Toggle* toggle = fullscreen.Get()) {
        toggle->SetIsOn(s.window.fullscreen);
    }
    if (engine::Toggle* toggle = vsync.Get()) {
        toggle->SetIsOn(s.window.vsync);
    }
    if (engine::Toggle* toggle = cameraShake.Get()) {
        toggle->SetIsOn(CameraShake::Enabled(s));
    }
    refreshing = false;
    for (const auto* ref : {&masterVolume, &effectsVolume, &frameCap, &uiScale, &shadows,
                            &difficulty, &language, &stickSize, &stickOpacity, &deadZone}) {
        if (const engine::Slider* slider = ref->Get()) {
            ShowValue(*slider);
        }
    }
    RefreshKeys();
}

void SettingsPanel::RefreshKeys() {
    const engine::Input& input = engine::Input::Of(engine());
    for (Row& row : rows) {
        if (row.kind != RowKind::Key || row.value == nullptr) {
            continue;
        }
        std::string text;
        if (row.action == capturing) {
            text = Text("settings.press_key");
        } else {
            for (engine::KeyCode key : input.ActionKeys(row.action)) {
                text += (text.empty() ? "" : "  /  ") + engine::KeyName(key);
            }
        }
        row.value->text = text.empty() ? "\u2014" : text;
    }
}

void SettingsPanel::ShowValue(const engine::Slider& slider) {
    for (Row& row : rows) {
        if (row.value == nullptr ||
            row.object->GetComponentInChildren<engine::Slider>(true) != &slider) {
            continue;
        }
        if (&slider == frameCap.Get()) {
            const int cap =
                kFrameCaps[std::clamp(static_cast<int>(slider.value), 0, kFrameCapCount - 1)];
            row.value->text = cap == 0 ? Text("settings.off") : std::to_string(cap);
        } else if (&slider == shadows.Get()) {
            row.value->text = Text(kShadowLabels[std::clamp(static_cast<int>(slider.value), 0, 2)]);
        } else if (&slider == difficulty.Get()) {
            row.value->text =
                Text(("settings." + std::string(DifficultyAt(slider.value).name)).c_str());
        } else if (&slider == language.Get()) {
            row.value->text =
                kLanguageNames[std::clamp(static_cast<int>(slider.value), 0, kLanguageCount - 1)];
        } else if (&slider == uiScale.Get()) {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f\u00d7", static_cast<double>(slider.value));
            row.value->text = text;
        } else {
            row.value->text = Percent(slider.value);
        }
    }
}

void SettingsPanel::Commit() {
    if (refreshing) {
        return;
    }
    engine::Settings& settings = engine::Settings::Of(engine());
    engine::UserSettings next = settings.current();
    const auto get = [](const engine::Ref<engine::Slider>& ref, float fallback) {
        const engine::Slider* slider = ref.Get();
        return slider != nullptr ? slider->value : fallback;
    };
    next.audio.masterVolume = get(masterVolume, next.audio.masterVolume);
    next.audio.effectsVolume = get(effectsVolume, next.audio.effectsVolume);
    next.window.maxFps = kFrameCaps[std::clamp(
        static_cast<int>(get(frameCap, static_cast<float>(FrameCapIndex(next.window.maxFps)))), 0,
        kFrameCapCount - 1)];
    if (const engine::Slider* slider = uiScale.Get();
        slider != nullptr && std::abs(slider->value - settings.UiScale()) > 1e-4f) {
        next.ui.scale = slider->value;
    }
    if (const engine::Slider* slider = shadows.Get()) {
        next.graphics.shadows = kShadowNames[std::clamp(static_cast<int>(slider->value), 0, 2)];
    }
    if (const engine::Slider* slider = difficulty.Get()) {
        next.game.difficulty = std::string(DifficultyAt(slider->value).name);
    }
    // Left to follow the system until the player picks another language than it gives.
    if (const engine::Slider* slider = language.Get()) {
        const std::string chosen = engine::Texts::kLanguages[static_cast<std::size_t>(
            std::clamp(static_cast<int>(slider->value), 0, kLanguageCount - 1))];
        if (chosen != engine::Texts::Of(engine()).Language()) {
            next.ui.language = chosen;
        }
    }
    next.controls.stickSize = get(stickSize, next.controls.stickSize);
    next.controls.stickOpacity = get(stickOpacity, next.controls.stickOpacity);
    next.controls.deadZone = get(deadZone, next.controls.deadZone);
    if (const engine::Toggle* toggle = fullscreen.Get()) {
        next.window.fullscreen = toggle->isOn;
    }
    if (const engine::Toggle* toggle = vsync.Get()) {
        next.window.vsync = toggle->isOn;
    }
    if (const engine::Toggle* toggle = cameraShake.Get()) {
        CameraShake::SetEnabled(next, toggle->isOn);
    }
    const int revision = engine::Texts::Of(engine()).Revision();
    settings.Set(next);
    if (engine::Texts::Of(engine()).Revision() != revision) {
        Relabel();
    }
}

void SettingsPanel::Relabel() {
    for (const Row& row : rows) {
        if (row.kind != RowKind::Key) {
            continue;
        }
        if (auto* label = ChildRect(*row.object, "Label")) {
            if (auto* text = label->GetComponent<engine::Label>()) {
                text->text = ActionName(row.action);
            }
        }
    }
    Refresh();
    SetMessage(Text(kHint), false);
}

void SettingsPanel::Layout() {
    engine::RectTransform* panelRect = panel.Get();
    engine::RectTransform* listRect = list.Get();
    engine::Canvas* canvas = panelRect != nullptr ? panelRect->canvas() : nullptr;
    if (canvas == nullptr || listRect == nullptr) {
        return;
    }
    const Vec2 size = canvas->Size();
    const float scale = canvas->ScaleFactor();
    if (size == laidOutFor && scale == laidOutScale && firstRow == laidOutFirst) {
        return;
    }
    const Vec2 panelSize(std::min(size.x - 2.0f * kMargin, kMaxWidth),
                         std::min(size.y - 2.0f * kMargin, kMaxHeight));
    Place(panelRect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, panelSize);
    // A low panel (a landscape phone, a large UI scale) slims its title and footer.
    const bool low = panelSize.y < kShortBelow;
    const float title = low ? 0.7f * kTitleHeight : kTitleHeight;
    const float footer = low ? 0.8f * kFooterHeight : kFooterHeight;
    const float messageHeight = low ? 0.75f * kMessageHeight : kMessageHeight;
    const float below = messageHeight + footer;
    Place(listRect, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
          {-kScrollBarWidth, 0.5f * (below - title)},
          {-2.0f * kSidePadding - 2.0f * kScrollBarWidth, -(title + below)});
    if (engine::Button* back = backButton.Get()) {
        Place(back->gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0.0f}, {0.5f, 0.0f},
              {0.5f, 0.0f}, {0.0f, 0.18f * footer}, {220.0f, 0.78f * footer});
    }
    if (engine::Label* label = message.Get()) {
        Place(label->gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.0f}, {1.0f, 0.0f},
              {0.5f, 0.0f}, {0.0f, footer}, {-24.0f, messageHeight});
    }
    for (engine::Transform* child : panelRect->transform().children()) {
        engine::GameObject& part = child->gameObject();
        if (part.name == "Title") {
            Place(part.GetComponent<engine::RectTransform>(), {0.0f, 1.0f}, {1.0f, 1.0f},
                  {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, title});
        } else if (part.name == "Title Bar") {
            Place(part.GetComponent<engine::RectTransform>(), {0.0f, 1.0f}, {1.0f, 1.0f},
                  {0.5f, 1.0f}, {0.0f, -title}, {0.0f, 4.0f});
        }
    }
    compact = panelSize.x < kCompactBelow;
    if (capturing.empty() && message.Get() != nullptr &&
        (message->text == Text(kHint) || message->text == Text(kCompactHint))) {
        message->text = Text(compact ? kCompactHint : kHint);
    }
    const float rowHeight = compact ? kCompactRowHeight : kRowHeight;
    const float listHeight = panelSize.y - title - below;
    const int rowCount = static_cast<int>(rows.size());
    visibleRows = std::max(1, static_cast<int>(std::floor(listHeight / rowHeight)));
    firstRow = std::clamp(firstRow, 0, std::max(0, rowCount - visibleRows));

    for (int i = 0; i < rowCount; ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        const bool shown = i >= firstRow && i < firstRow + visibleRows;
        if (row.object->activeSelf() != shown) {
            row.object->SetActive(shown);
        }
        auto* rect = row.object->GetComponent<engine::RectTransform>();
        Place(rect, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
              {0.0f, -static_cast<float>(i - firstRow) * rowHeight}, {0.0f, rowHeight - 4.0f});
        engine::GameObject& o = *row.object;
        const bool header = row.kind == RowKind::Header;
        if (header) {
            Place(ChildRect(o, "Label"), {0.0f, 0.0f}, {1.0f, compact ? 0.6f : 1.0f}, {0.5f, 0.5f},
                  {8.0f, 0.0f}, {-16.0f, 0.0f});
            continue;
        }
        if (compact) {
            Place(ChildRect(o, "Label"), {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {8.0f, 0.0f},
                  {-16.0f, 0.0f});
        } else {
            Place(ChildRect(o, "Label"), {0.0f, 0.0f}, {0.44f, 1.0f}, {0.5f, 0.5f}, {12.0f, 0.0f},
                  {-12.0f, 0.0f});
        }
        const Vec2 widgetMin = compact ? Vec2(0.03f, 0.08f) : Vec2(0.46f, 0.18f);
        const Vec2 widgetMax = compact ? Vec2(0.97f, 0.5f) : Vec2(0.98f, 0.82f);
        switch (row.kind) {
            case RowKind::Slider:
                Place(ChildRect(o, "Slider"), {widgetMin.x, widgetMin.y},
                      {widgetMin.x + (widgetMax.x - widgetMin.x) * 0.72f, widgetMax.y},
                      {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, -14.0f});
                Place(ChildRect(o, "Value"),
                      {widgetMin.x + (widgetMax.x - widgetMin.x) * 0.8f, widgetMin.y},
                      {widgetMax.x, widgetMax.y});
                break;
            case RowKind::Toggle:
                Place(ChildRect(o, "Toggle"), {widgetMin.x, 0.5f * (widgetMin.y + widgetMax.y)},
                      {widgetMin.x, 0.5f * (widgetMin.y + widgetMax.y)}, {0.0f, 0.5f}, {0.0f, 0.0f},
                      {84.0f, 34.0f});
                break;
            case RowKind::Key:
                Place(ChildRect(o, "Key"), widgetMin, widgetMax, {0.5f, 0.5f}, {0.0f, 0.0f},
                      {0.0f, compact ? 0.0f : 4.0f});
                break;
            case RowKind::Button:
                Place(ChildRect(o, "Button"), {0.2f, 0.1f}, {0.8f, 0.9f});
                Place(ChildRect(o, "Label"), {0.0f, 0.0f}, {0.0f, 0.0f});
                break;
            case RowKind::Header:
                break;
        }
    }
    if (engine::RectTransform* bar = scrollBar.Get()) {
        const float fraction = rowCount > visibleRows
                                   ? static_cast<float>(visibleRows) / static_cast<float>(rowCount)
                                   : 1.0f;
        const float start =
            rowCount > 0 ? static_cast<float>(firstRow) / static_cast<float>(rowCount) : 0.0f;
        bar->gameObject().SetActive(fraction < 1.0f);
        Place(bar, {1.0f, 1.0f - start - fraction}, {1.0f, 1.0f - start}, {0.0f, 0.5f},
              {kScrollBarWidth, 0.0f}, {kScrollBarWidth, 0.0f});
    }
    laidOutFor = size;
    laidOutScale = scale;
    laidOutFirst = firstRow;
}

void SettingsPanel::MoveFocus(int delta) {
    const int count = static_cast<int>(focusable.size());
    if (count == 0) {
        return;
    }
    focus = (focus + delta + count) % count;
    const int row = focusable[static_cast<std::size_t>(focus)];
    if (row >= 0) {
        // Keep a section's header in view with its first row.
        const bool afterHeader =
            row > 0 && rows[static_cast<std::size_t>(row - 1)].kind == RowKind::Header;
        if (row < firstRow || (afterHeader && row - 1 < firstRow)) {
            firstRow = afterHeader ? row - 1 : row;
        } else if (row >= firstRow + visibleRows) {
            firstRow = row - visibleRows + 1;
        }
    }
    Layout();
    ApplyFocus();
}

void SettingsPanel::ApplyFocus() {
    const int focusedRow = focusable.empty() ? -1 : focusable[static_cast<std::size_t>(focus)];
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        const bool focused = i == focusedRow;
        if (row.background != nullptr) {
            row.background->color = focused ? kRowFocus : kRowClear;
        }
        if (auto* slider = row.object->GetComponentInChildren<engine::Slider>(true)) {
            slider->SetFocused(focused && slider->IsRunning());
        }
        if (auto* toggle = row.object->GetComponentInChildren<engine::Toggle>(true)) {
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
    if (!capturing.empty()) {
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
        case engine::MenuCommand::Submit: {
            const int row = focusable.empty() ? -1 : focusable[static_cast<std::size_t>(focus)];
            engine::Slider* rowSlider =
                row == -1 ? nullptr
                          : rows[static_cast<std::size_t>(row)]
                                .object->GetComponentInChildren<engine::Slider>(true);
            if (row == -1) {
                OnBtnBackClicked();
            } else if (rowSlider != nullptr &&
                       (rowSlider == shadows.Get() || rowSlider == difficulty.Get())) {
                // Enter / A cycles the choices, round from the last to the first.
                rowSlider->Nudge(rowSlider->value >= rowSlider->maxValue
                                     ? -static_cast<int>(rowSlider->maxValue - rowSlider->minValue)
                                     : 1);
            } else if (rows[static_cast<std::size_t>(row)].kind == RowKind::Key ||
                       rows[static_cast<std::size_t>(row)].kind == RowKind::Button) {
                if (auto* button = rows[static_cast<std::size_t>(row)]
                                       .object->GetComponentInChildren<engine::Button>()) {
                    button->Click();
                }
            }
            break;
        }
        default:
            break;
    }
}

void SettingsPanel::BeginCapture(const std::string& action) {
    capturing = action;
    captureFrame = engine().time().frameCount;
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
    const engine::Input& input = engine::Input::Of(engine());
    if (engine().time().frameCount == captureFrame) {
        return;  // the press that started the capture
    }
    if (input.GetKeyDown(engine::KeyCode::Escape) ||
        input.GetKeyDown(engine::GamepadButtonKey(engine::MenuInput::kPadB))) {
        capturing.clear();
        RefreshKeys();
        SetMessage(Text(kHint), false);
        return;
    }
    for (engine::KeyCode key : input.KeysDownThisFrame()) {
        if (key >= engine::KeyCode::Mouse0) {
            continue;  // keyboard keys only
        }
        const std::string action = capturing;
        capturing.clear();
        std::string conflict;
        if (engine::Settings::Of(engine()).Rebind(action, key, &conflict)) {
            SetMessage(engine::Texts::Of(engine()).Format(
                           "settings.bound", {ActionName(action), engine::KeyName(key)}),
                       false);
        } else {
            SetMessage(engine::Texts::Of(engine()).Format(
                           "settings.key_taken", {engine::KeyName(key), ActionName(conflict)}),
                       true);
        }
        RefreshKeys();
        return;
    }
}

void SettingsPanel::SetMessage(const std::string& text, bool warning) {
    if (engine::Label* label = message.Get()) {
        label->text = text == Text(kHint) && compact ? Text(kCompactHint) : text;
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

void SettingsPanel::OnBtnBackClicked() {
    if (!capturing.empty()) {
        capturing.clear();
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
    capturing.clear();
    Refresh();
    SetMessage(Text("settings.reset_done"), false);
}

bool SettingsPanel::OnPointer(const engine::Pointer& pointer) {
    engine::RectTransform* listRect = list.Get();
    if (listRect == nullptr) {
        return false;
    }
    engine::Ui& ui = engine::Ui::Of(engine());
    if (pointer.phase == engine::PointerPhase::Began) {
        const auto area = ui.ScreenRectOf(*listRect);
        if (!area || !area->Contains(pointer.position) || dragPointer != -1000) {
            return false;
        }
        // A press on a button is the button's; anywhere else on the list drags it.
        if (engine::Ui::ButtonOf(ui.HitTest(pointer.position)) != nullptr) {
            return false;
        }
        dragPointer = pointer.id;
        dragCarry = 0.0f;
        return true;
    }
    if (pointer.id != dragPointer) {
        return false;
    }
    const engine::Canvas* canvas = listRect->canvas();
    const float rowPixels = (compact ? kCompactRowHeight : kRowHeight) *
                            (canvas != nullptr ? canvas->ScaleFactor() : 1.0f);
    dragCarry += pointer.delta.y;
    while (std::abs(dragCarry) >= rowPixels && rowPixels > 0.0f) {
        // Dragging up (y grows) brings later rows into view.
        const int step = dragCarry > 0.0f ? 1 : -1;
        firstRow += step;
        dragCarry -= static_cast<float>(step) * rowPixels;
    }
    Layout();
    ApplyFocus();
    if (pointer.phase == engine::PointerPhase::Ended) {
        dragPointer = -1000;
    }
    return false;
}
