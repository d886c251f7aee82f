#pragma once
// The start screen's canvas: its play button opens the story, its settings button opens the
// settings screen, its quit button ends the game.

#include "platform/core/Component.h"
#include "platform/ui/UiHandlers.h"

class StartSceneCanvas : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(StartSceneCanvas)
  public:
    // The settings screen's object (inactive until opened).
    engine::Ref<engine::GameObject> settingsPanel;

    void Reflect(engine::FieldVisitor& v) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // Loads "StoryScene".
    void OnBtnPlayClicked();
    // Shows the settings screen.
    void OnBtnSettingsClicked();
    // Asks the application to close after this frame.
    void OnBtnQuitClicked();

  private:
    // Raises the error a null reference would, for checking the crash-report client; no
    // control or code calls it.
    void CrashTestStartSceneCanvas();
};
