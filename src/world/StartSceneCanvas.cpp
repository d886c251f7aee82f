#include "world/StartSceneCanvas.h"

#include <stdexcept>

#include "platform/core/Engine.h"

void StartSceneCanvas::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnBtnPlayClicked", this, &StartSceneCanvas::OnBtnPlayClicked);
    table.Add("OnBtnQuitClicked", this, &StartSceneCanvas::OnBtnQuitClicked);
}

void StartSceneCanvas::OnBtnPlayClicked() {
    engine().LoadScene("StoryScene");
}

void StartSceneCanvas::OnBtnQuitClicked() {
    engine().RequestQuit();
}

void StartSceneCanvas::CrashTestStartSceneCanvas() {
    throw std::runtime_error("null reference");
}
