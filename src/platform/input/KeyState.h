#pragma once
// Which keys (KeyCode: keyboard, mouse and gamepad buttons) are held, went down this frame
// and went up this frame. A key held already does not go down again (key repeat); a key not
// held does not go up.

#include <set>

#include "platform/input/KeyCode.h"

namespace engine {

class KeyState {
  public:
    bool Down(KeyCode key) const { return down.count(key) > 0; }
    // Held, or went down this frame.
    bool Held(KeyCode key) const { return held.count(key) > 0 || Down(key); }
    bool Up(KeyCode key) const { return up.count(key) > 0; }
    bool Any() const { return !held.empty() || !down.empty(); }
    const std::set<KeyCode>& downThisFrame() const { return down; }

    // False (and nothing changes) for KeyCode::None, a repeat, or a release of a key not held.
    bool Press(KeyCode key);
    bool Release(KeyCode key);
    // A new frame: nothing has gone down or up in it yet.
    void BeginFrame();

  private:
    std::set<KeyCode> held;
    std::set<KeyCode> down;
    std::set<KeyCode> up;
};

}  // namespace engine
