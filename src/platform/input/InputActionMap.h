#pragma once
// The project's named input actions (keys the player may rebind, no key in two actions) and
// named axes (a positive and a negative key with alternates, or actions, or mouse motion),
// from the project settings. Axes are smoothed toward their keys' target by sensitivity and
// back to rest by gravity, in units per second. An unknown key or action in the settings is
// one error line and binds nothing; asking for an unknown name is one error line per name.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace engine {

class KeyState;
class ProjectSettings;

class InputActionMap {
  public:
    explicit InputActionMap(const ProjectSettings& settings);

    // Smoothed and raw value of an axis (-1 to 1, mouse axes unbounded); 0 for an unknown one.
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    // Whether a positive key of an axis of that name went down (several axes may share it).
    bool ButtonDown(std::string_view name, const KeyState& keys) const;
    // Moves every axis toward its target for a frame of `dt` seconds.
    void UpdateAxes(float dt, Vec2 mouseMotion, const KeyState& keys);

    // The actions and their bindings, as Input's GetAction... and ActionKeys... describe
    // them; `keys` is the frame's key state.
    bool Action(std::string_view name, const KeyState& keys) const;
    bool ActionDown(std::string_view name, const KeyState& keys) const;
    bool ActionUp(std::string_view name, const KeyState& keys) const;
    std::vector<std::string> ActionNames() const;
    std::vector<KeyCode> ActionKeys(std::string_view name) const;
    std::vector<KeyCode> DefaultActionKeys(std::string_view name) const;
    std::string ActionOfKey(KeyCode key, std::string_view except = {}) const;
    bool SetActionKeys(std::string_view name, const std::vector<KeyCode>& keys,
                       std::string* conflict = nullptr);
    void ResetActionKeys();

  private:
    struct AxisState {
        std::string name;
        KeyCode positive = KeyCode::None;
        KeyCode negative = KeyCode::None;
        KeyCode altPositive = KeyCode::None;
        KeyCode altNegative = KeyCode::None;
        float gravity = 3.0f;
        float sensitivity = 3.0f;
        float dead = 0.001f;
        bool snap = true;
        int mouseAxis = -1;       // 0 x, 1 y, -1 keys
        int positiveAction = -1;  // index into actions
        int negativeAction = -1;
        float value = 0.0f;
        float raw = 0.0f;
    };
    struct ActionState {
        std::string name;
        std::vector<KeyCode> defaults;
        std::vector<KeyCode> keys;
    };

    const AxisState* FindAxis(std::string_view name) const;
    const ActionState* FindAction(std::string_view name) const;
    bool ActionHeld(int index, const KeyState& keys) const;

    std::vector<AxisState> axes;
    std::vector<ActionState> actions;
    mutable std::set<std::string, std::less<>> unknownReported;
};

}  // namespace engine
