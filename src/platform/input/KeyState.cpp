#include "platform/input/KeyState.h"

namespace engine {

bool KeyState::Press(KeyCode key) {
    if (key == KeyCode::None || !held.insert(key).second) {
        return false;
    }
    down.insert(key);
    return true;
}

bool KeyState::Release(KeyCode key) {
    if (key == KeyCode::None || held.erase(key) == 0) {
        return false;
    }
    up.insert(key);
    return true;
}

void KeyState::BeginFrame() {
    down.clear();
    up.clear();
}

}  // namespace engine
