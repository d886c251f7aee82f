#pragma once
// The settings screen's key capture: waits for the next keyboard key for one input action and
// rebinds the action to it through the settings (refused, nothing changed, when another action
// holds the key). Escape or the gamepad's B cancel it; the press that started the capture is
// not taken, nor are mouse buttons.

#include <string>

#include "platform/input/KeyCode.h"

namespace engine {
class Engine;
}

class KeyCapture {
  public:
    enum class Outcome { Waiting, Cancelled, Bound, Refused };

    // Waits for a key for `action` from the frame after `frame` on.
    void Begin(std::string action, int frame);
    void Cancel() { waitingFor.clear(); }
    // The action waiting for a key; "" when none is.
    const std::string& action() const { return waitingFor; }

    // Reads this frame's keys. Cancelled, Bound and Refused end the capture; after Bound or
    // Refused, boundAction, key and (Refused) conflict, the action holding the key, say what
    // happened.
    Outcome Update(engine::Engine& engine);
    const std::string& boundAction() const { return lastAction; }
    engine::KeyCode key() const { return lastKey; }
    const std::string& conflict() const { return lastConflict; }

  private:
    std::string waitingFor;
    int startFrame = 0;
    std::string lastAction;
    engine::KeyCode lastKey = engine::KeyCode::None;
    std::string lastConflict;
};
