#pragma once
// The settings screen: a full-screen dim backdrop over a panel with the audio, display and
// control settings and the key bindings, as one list of rows that scrolls to fit the canvas
// (a drag on the list, or moving the focus past its edge). Usable with the mouse, touch,
// keyboard or gamepad alone: up/down/Tab/d-pad move the focus, left/right adjust, Enter/A
// activates (on the shadows and difficulty rows: the next choice, round to the first), Escape/B
// backs out (or cancels a key capture). Every change applies at once and is saved. It shows and
// hides its own object: activating the object opens it, BACK deactivates it.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/MenuInput.h"
#include "platform/ui/UiHandlers.h"

namespace engine {
class Button;
class Label;
class RectTransform;
class Image;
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
    engine::Ref<engine::Slider> masterVolume;
    engine::Ref<engine::Slider> effectsVolume;
    engine::Ref<engine::Toggle> fullscreen;
    engine::Ref<engine::Toggle> vsync;
    engine::Ref<engine::Slider> frameCap;  // an index into the frame caps offered
    engine::Ref<engine::Slider> uiScale;
    engine::Ref<engine::Slider> shadows;     // 0 off, 1 low, 2 high
    engine::Ref<engine::Slider> difficulty;  // an index into the difficulty table
    engine::Ref<engine::Slider> language;    // an index into Texts::kLanguages
    engine::Ref<engine::Slider> stickSize;
    engine::Ref<engine::Slider> stickOpacity;
    engine::Ref<engine::Slider> deadZone;
    engine::Ref<engine::Toggle> cameraShake;
    // An inactive row cloned once per input action, before resetButton's row.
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
    const std::string& capturingAction() const { return capturing; }
    // Starts capturing a key for the action, as its row's button does.
    void BeginCapture(const std::string& action);
    // The row that has the focus (an index into the focusable rows, BACK last).
    int focusIndex() const { return focus; }

  private:
    enum class RowKind { Header, Slider, Toggle, Key, Button };
    struct Row {
        engine::GameObject* object = nullptr;
        RowKind kind = RowKind::Header;
        engine::Image* background = nullptr;
        engine::Label* value = nullptr;  // a slider's value text, a key row's keys
        std::string action;              // key rows
    };

    void BuildRows();
    void Refresh();
    // The texts the panel writes itself, again in the language just chosen.
    void Relabel();
    void RefreshKeys();
    void ShowValue(const engine::Slider& slider);
    void Layout();
    void MoveFocus(int delta);
    void ApplyFocus();
    void Capture();
    void SetMessage(const std::string& text, bool warning);
    const std::string& Text(const char* key);
    // An input action's name in the current language.
    std::string ActionName(const std::string& action);
    void Commit();
    bool OnPointer(const engine::Pointer& pointer);

    std::vector<Row> rows;
    std::vector<int> focusable;  // indices into rows; -1 is BACK
    std::vector<std::string> actionLabels;
    int focus = 0;
    int firstRow = 0;     // first row shown in the list
    int visibleRows = 1;  // rows that fit the list
    bool compact = false;
    engine::Vec2 laidOutFor{0.0f};
    float laidOutScale = 0.0f;
    int laidOutFirst = -1;
    std::string capturing;
    int captureFrame = 0;
    bool refreshing = false;
    engine::MenuInput menu;
    int pointerHandler = 0;
    int dragPointer = -1000;
    float dragCarry = 0.0f;
};
