#pragma once
// The settings screen: a full-screen dim backdrop over a panel with one row per described
// setting that has a label (see engine::SettingField: the engine's and the game's sections
// alike, under their group headers, in their order), then a row per input action's keys and
// RESET TO DEFAULTS (SettingsRows clones them), as one list that scrolls to fit the canvas
// (SettingsLayout; a drag on the list, ListDrag, or moving the focus past its edge). A key
// row's button waits for the new key (KeyCapture). Usable with the mouse, touch, keyboard or
// gamepad alone: up/down/Tab/d-pad move the focus, left/right adjust, Enter/A activates (on a
// row of choices: the next choice, round to the first), Escape/B backs out (or cancels a key
// capture). Every change applies at once and is saved. It shows and hides its own object:
// activating the object opens it, BACK deactivates it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/MenuInput.h"
#include "platform/ui/UiHandlers.h"
#include "ui/KeyCapture.h"
#include "ui/ListDrag.h"
#include "ui/SettingRow.h"
#include "ui/SettingsLayout.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class Slider;
class Toggle;
struct Pointer;
}  // namespace engine

class SettingsPanel : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(SettingsPanel)
  public:
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> list;
    engine::Ref<engine::RectTransform> scrollBar;
    // Inactive rows cloned into the list: a group's header (its Label), a slider row (Label,
    // Slider, Value), a toggle row (Label, Toggle) per setting, and a key row (Label, Key) per
    // input action, all before resetButton's row.
    engine::Ref<engine::GameObject> headerRowTemplate;
    engine::Ref<engine::GameObject> sliderRowTemplate;
    engine::Ref<engine::GameObject> toggleRowTemplate;
    engine::Ref<engine::GameObject> keyRowTemplate;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Label> message;

    void Reflect(engine::FieldVisitor& v) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void Show() { gameObject().SetActive(true); }
    void OnBtnBackClicked();
    void OnBtnResetClicked();

    // Waiting for a key for this action ("" when not capturing).
    const std::string& capturingAction() const { return capture.action(); }
    // Starts capturing a key for the action, as its row's button does.
    void BeginCapture(const std::string& action);
    // The row that has the focus (an index into the focusable rows, BACK last).
    int focusIndex() const { return focus; }
    // The setting of the focused row ("graphics.shadows"); "" on a key row, a button or BACK.
    std::string focusedSetting() const;

  private:
    void BuildRows();
    engine::Slider* SliderOf(const SettingsListRow& row) const;
    engine::Toggle* ToggleOf(const SettingsListRow& row) const;
    float PositionOf(const SettingsListRow& row) const;
    void Refresh();
    // The texts the panel writes itself, again in the language just chosen.
    void Relabel();
    void RefreshKeys();
    void ShowValue(const SettingsListRow& row);
    void Layout();
    void MoveFocus(int delta);
    void ApplyFocus();
    void Submit();
    void Capture();
    void SetMessage(const std::string& text, bool warning);
    const std::string& Text(const char* key);
    // An input action's name in the current language.
    std::string ActionName(const std::string& action);
    void Preview();
    void Commit();
    bool OnPointer(const engine::Pointer& pointer);

    std::vector<SettingRow> settingRows;  // the described settings shown, in row order
    std::vector<SettingsListRow> rows;
    std::vector<int> focusable;  // indices into rows; -1 is BACK
    int focus = 0;
    int firstRow = 0;  // first row shown in the list
    SettingsLayout layout;
    KeyCapture capture;
    bool refreshing = false;
    engine::MenuInput menu;
    int pointerHandler = 0;
    ListDrag drag;
};
