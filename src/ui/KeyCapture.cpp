/*
 * Begin arms the capture by storing an action name, and Update, polled once a frame, spends it on
 * the first usable press. An empty waitingFor is the idle state, which each ending restores.
 */
#include "ui/KeyCapture.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/MenuInput.h"

void KeyCapture::Begin(std::string action, int frame) {
    waitingFor = std::move(action);
    startFrame = frame;
}

KeyCapture::Outcome KeyCapture::Update(engine::Engine& engine) {
    if (waitingFor.empty() || engine.time().frameCount == startFrame) {
        return Outcome::Waiting;  // nothing to wait for, or the press that started the capture
    }
    const engine::Input& input = engine::Input::Of(engine);
    if (input.GetKeyDown(engine::KeyCode::Escape) ||
        input.GetKeyDown(engine::GamepadButtonKey(engine::MenuInput::kPadB))) {
        waitingFor.clear();
        return Outcome::Cancelled;
    }
    for (engine::KeyCode pressed : input.KeysDownThisFrame()) {
        // The test relies on KeyCode listing the keys to accept before Mouse0.
        if (pressed >= engine::KeyCode::Mouse0) {
            continue;  // keyboard keys only
        }
        // The capture ends before Rebind runs, so a refusal ends it too; clear() is needed because
        // a moved-from string need not be empty.
        lastAction = std::move(waitingFor);
        waitingFor.clear();
        lastKey = pressed;
        lastConflict.clear();
        return engine::Settings::Of(engine).Rebind(lastAction, pressed, &lastConflict)
                   ? Outcome::Bound
                   : Outcome::Refused;
    }
    return Outcome::Waiting;
}
