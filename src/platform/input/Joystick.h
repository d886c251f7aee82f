#pragma once
// An on-screen stick: a direction in [-1, 1]^2 (zero at rest) and a holding flag (true from
// the moment a finger or the mouse presses it until released). Dragged by a finger or the
// left mouse button inside its screen area (its UI rectangle scaled by the player's stick
// size, or one set by code). On the desktop the movement stick also follows the input actions
// the project names for it ("sticks" in ProjectSettings.json) and the gamepad's left stick,
// the aim stick its own actions, the gamepad's right stick, and the pointer while the right
// mouse button is held (the direction from the aim anchor's screen position to the pointer);
// the aim stick's hold action holds it where it points. Scripted and replayed stick values take
// precedence over all of these. While the engine is paused the stick reads at rest (no
// direction, not held), whatever feeds it.

#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ProjectSettings.h"
#include "platform/input/Input.h"
#include "platform/input/ScreenRect.h"

namespace engine {

class Joystick : public Behaviour {
    NF_COMPONENT(Joystick)
  public:
    JoystickRole role = JoystickRole::Move;
    // Deflections shorter than this fraction of the travel read as zero (the finger still holds).
    float deadZone = 0.1f;
    // Knob travel as a fraction of half the smaller side of the stick's area.
    float handleRange = 1.0f;
    // Keys, gamepad and (for the aim stick) the right mouse button feed the stick.
    bool desktopInput = true;
    // The object whose screen position right-mouse aiming starts from; empty means the object
    // tagged "Player".
    Ref<GameObject> aimAnchor;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 Direction() const;
    bool IsHolding() const;
    // True while a finger or the left mouse button drags it.
    bool IsDragged() const { return pointerId.has_value(); }

    // Screen area that takes presses; without one the UI layout's rectangle is used.
    void SetScreenRect(std::optional<ScreenRect> rect) { fixedArea = rect; }
    std::optional<ScreenRect> ScreenArea() const;
    // Overrides where right-mouse aiming starts (screen point); nullopt from the source falls
    // back to the anchor object.
    void SetAnchorScreenSource(std::function<std::optional<Vec2>()> source) {
        anchorSource = std::move(source);
    }
    // Knob travel in screen points.
    float TravelRadius() const;

  private:
    bool OnPointer(const Pointer& pointer);
    Vec2 DragDirection(const Pointer& pointer) const;
    Vec2 AnchorScreenPoint() const;
    Vec2 KeyDirection(const Input& input) const;
    // The project's actions for this stick's role (ProjectSettings.json "sticks").
    const StickActionSettings& StickActions() const;
    Vec2 GamepadDirection(const Input& input) const;
    Vec2 ApplyDeadZone(Vec2 v) const;

    int handlerId = 0;
    std::optional<int> pointerId;
    std::optional<ScreenRect> fixedArea;
    std::function<std::optional<Vec2>()> anchorSource;
};

}  // namespace engine
