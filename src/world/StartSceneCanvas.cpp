/*
 * Turns the start screen's buttons into scene changes, a shown panel or a quit request.
 * DeclareUiHandlers registers the three click methods under string names.
 */
#include "world/StartSceneCanvas.h"

#include <stdexcept>

#include "platform/core/Engine.h"

void StartSceneCanvas::Reflect(engine::FieldVisitor& v) {
    v("settingsPanel", settingsPanel);
}

void StartSceneCanvas::DeclareUiHandlers(engine::UiHandlerTable& table) {
    // The names are plain strings, so renaming a method does not change the name it is registered
    // under.
    table.Add("OnBtnPlayClicked", this, &StartSceneCanvas::OnBtnPlayClicked);
    table.Add("OnBtnSettingsClicked", this, &StartSceneCanvas::OnBtnSettingsClicked);
    table.Add("OnBtnQuitClicked", this, &StartSceneCanvas::OnBtnQuitClicked);
}

void StartSceneCanvas::OnBtnPlayClicked() {
    engine().LoadScene("StoryScene");
}

void StartSceneCanvas::OnBtnSettingsClicked() {
    // With no panel set, the button does nothing.
    if (engine::GameObject* panel = settingsPanel.Get()) {
        panel->SetActive(true);
    }
}

void StartSceneCanvas::OnBtnQuitClicked() {
    engine().RequestQuit();
}

void StartSceneCanvas::CrashTestStartSceneCanvas() {
    throw std::runtime_error("null reference");
}
