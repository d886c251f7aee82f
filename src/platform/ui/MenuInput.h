#pragma once
// Menu commands from the keyboard and the first gamepad, for widgets and panels that take
// focus: arrows / d-pad / the left stick move and adjust, Tab / Shift+Tab move, Enter / Space /
// A activate, Escape / B back out. A held direction repeats (after 0.4 s, every 0.08 s, unscaled
// time, so menus work while the game is paused).

#include "platform/input/Input.h"

namespace engine {

enum class MenuCommand { None, Up, Down, Left, Right, Submit, Back };

class MenuInput {
  public:
    // The command of this frame; `dt` is the frame's unscaled seconds.
    MenuCommand Read(const Input& input, float dt);

    // SDL game-controller button numbers (GamepadButtonKey).
    static constexpr int kPadA = 0;
    static constexpr int kPadB = 1;
    static constexpr int kPadUp = 11;
    static constexpr int kPadDown = 12;
    static constexpr int kPadLeft = 13;
    static constexpr int kPadRight = 14;
    // Left-stick push (of 1) that counts as a d-pad press.
    static constexpr float kStickPush = 0.5f;

  private:
    static MenuCommand StickDirection(const Input& input);

    MenuCommand heldDirection = MenuCommand::None;
    MenuCommand lastStick = MenuCommand::None;  // the stick's direction last frame
    float heldFor = 0.0f;                       // seconds the direction has been held
    float nextRepeat = 0.0f;                    // when it repeats next
};

}  // namespace engine
