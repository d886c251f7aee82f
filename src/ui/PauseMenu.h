#pragma once
// The pause menu of the game scene. The "Pause" action (Escape, P, a gamepad's Start) or the
// on-screen pause button pauses the engine for the "menu" reason and shows `panel`; RESUME,
// the same keys again or the gamepad's B end that pause only (a shop's pause of the waves is
// the wave manager's and stays). The menu keys (MenuInput: arrows, d-pad, left stick) move the
// highlight over `buttons`, Enter or the gamepad's A presses it. While `settingsPanel` is shown
// the menu leaves the keys to it, except that Pause or Back hides it again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/MenuInput.h"
#include "platform/ui/UiHandlers.h"

class PauseMenu : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(PauseMenu)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;
    void OnDisable() override;
    void OnFrame() override;

    void Open();
    // Hides the menu (and the settings panel) and ends the menu's pause.
    void Resume();
    bool IsOpen() const { return open; }

    // Bound to the on-screen pause button and the menu's four buttons.
    void OnBtnPauseClicked();
    void OnBtnResumeClicked();
    void OnBtnSettingsClicked();
    void OnBtnBackToStartClicked();
    void OnBtnQuitClicked();

    static constexpr const char* kPauseReason = "menu";
    static constexpr const char* kStartScene = "StartScene2";

    engine::Ref<engine::GameObject> panel;             // backdrop and buttons, shown while open
    engine::Ref<engine::GameObject> pauseButton;       // the on-screen button, hidden while open
    std::vector<engine::Ref<engine::Button>> buttons;  // top to bottom, as navigation walks them
    engine::Ref<engine::GameObject> settingsPanel;     // shown by SETTINGS; empty: it does nothing

  private:
    void Highlight(int index);
    void Navigate(engine::MenuCommand command);

    bool open = false;
    int selected = 0;
    engine::MenuInput menuInput;
    bool settingsWasShown = false;  // the settings panel was up last frame
};
