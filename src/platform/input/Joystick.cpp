#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Shortens long vectors and keeps short ones: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays. A
// zero vector never reaches the division.
Vec2 ClampToUnitCircle(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

void Joystick::Reflect(FieldVisitor& v) {
    v("role", role, {.min = 0, .max = 1});
    v("deadZone", deadZone, {.min = 0, .max = 0.99});
    v("handleRange", handleRange, {.min = 0.01});
    v("desktopInput", desktopInput);
    v("aimAnchor", aimAnchor);
}

// The handler captures this, so it must be removed in OnDisable before the stick goes away.
void Joystick::OnEnable() {
    handlerId = Input::Of(engine()).AddPointerHandler(
        [this](const Pointer& pointer) { return OnPointer(pointer); }, 0);
}

void Joystick::OnDisable() {
    Input::Of(engine()).RemovePointerHandler(handlerId);
    handlerId = 0;
    // A finger still down at this point is forgotten; it has to press again after the stick is
    // enabled.
    pointerId.reset();
}

std::optional<ScreenRect> Joystick::ScreenArea() const {
    // An area set by code is used as it is, without the player's stick size.
    if (fixedArea) {
        return fixedArea;
    }
    if (!HasEngine()) {
        return std::nullopt;
    }
    const Input& input = Input::Of(engine());
    std::optional<ScreenRect> area = input.AreaOf(gameObject());
    if (area) {
        // The player's stick size grows or shrinks the laid-out area about its centre.
        const Vec2 center = area->center();
        // Half the scaled size: a side of 200 with a stick size of 1.5 gives 150 each way, so 300
        // in all.
        const Vec2 half = (area->max - area->min) * (0.5f * input.stickStyle().size);
        area = ScreenRect{center - half, center + half};
    }
    return area;
}

float Joystick::TravelRadius() const {
    const auto area = ScreenArea();
    if (!area) {
        return 0.0f;
    }
    // An area of 200 by 100 with a handleRange of 0.8 gives a travel of 40.
    return 0.5f * std::min(area->width(), area->height()) * handleRange;
}

// Tracks just which finger owns the stick; moves are ignored because Direction looks up the
// current position itself. The result is true for the press it takes and false for everything
// else, the release included.
bool Joystick::OnPointer(const Pointer& pointer) {
    if (pointer.phase == PointerPhase::Began) {
        if (pointerId) {
            return false;  // one finger per stick
        }
        const auto area = ScreenArea();
        if (!area || !area->Contains(pointer.position)) {
            return false;
        }
        pointerId = pointer.id;
        return true;
    }
    if (pointer.phase == PointerPhase::Ended && pointerId == pointer.id) {
        pointerId.reset();
    }
    return false;
}

Vec2 Joystick::ApplyDeadZone(Vec2 v) const {
    return glm::length(v) < deadZone ? Vec2(0.0f) : v;
}

Vec2 Joystick::DragDirection(const Pointer& pointer) const {
    const auto area = ScreenArea();
    const float travel = TravelRadius();
    if (!area || travel <= 0.0f) {
        return Vec2(0.0f);
    }
    // With the centre at (100, 100) and a travel of 50, a pointer at (125, 100) gives (0.5, 0).
    // The travel check above prevents a division by zero.
    return ApplyDeadZone(ClampToUnitCircle((pointer.position - area->center()) / travel));
}

Vec2 Joystick::AnchorScreenPoint() const {
    Engine& e = engine();
    if (anchorSource) {
        if (auto point = anchorSource()) {
            return *point;
        }
    }
    const Screen& screen = Screen::Of(e);
    const Vec2 center(screen.width() * 0.5f, screen.height() * 0.5f);
    GameObject* anchor = aimAnchor.Get();
    if (anchor == nullptr && !e.settings().playerTag().empty()) {
        anchor = e.scene().FindWithTag(e.settings().playerTag());
    }
    const Camera* camera = Camera::Main(e);
    if (anchor == nullptr || camera == nullptr) {
        return center;
    }
    const Vec3 point = camera->WorldToScreenPoint(anchor->transform().position());
    return point.z > 0.0f ? Vec2(point.x, point.y) : center;
}

Vec2 Joystick::KeyDirection(const Input& input) const {
    const StickActionSettings& actions = StickActions();
    const auto held = [&](const std::string& action) {
        return !action.empty() && input.GetAction(action) ? 1.0f : 0.0f;
    };
    const Vec2 v(held(actions.right) - held(actions.left), held(actions.up) - held(actions.down));
    // A diagonal is as long as a straight push, like a finger at the rim.
    return v == Vec2(0.0f) ? v : glm::normalize(v);
}

const StickActionSettings& Joystick::StickActions() const {
    const ProjectSettings& project = engine().settings();
    return role == JoystickRole::Aim ? project.aimStickActions() : project.moveStickActions();
}

Vec2 Joystick::GamepadDirection(const Input& input) const {
    const Gamepad* pad = input.gamepad();
    if (pad == nullptr) {
        return Vec2(0.0f);
    }
    return ApplyDeadZone(role == JoystickRole::Aim ? pad->rightStick : pad->leftStick);
}

Vec2 Joystick::Direction() const {
    if (!IsRunning() || engine().IsPaused()) {
        return Vec2(0.0f);
    }
    const Input& input = Input::Of(engine());
    if (auto scripted = input.Scripted(role)) {
        return scripted->direction;
    }
    // If Input no longer knows the finger, the query goes on to desktop input.
    if (pointerId) {
        if (const Pointer* pointer = input.FindPointer(*pointerId)) {
            return DragDirection(*pointer);
        }
    }
    if (!desktopInput) {
        return Vec2(0.0f);
    }
    // While the right button is down the pointer outranks the arrow keys and the gamepad, even
    // when it sits on the anchor and the result is zero.
    if (role == JoystickRole::Aim && input.GetKey(KeyCode::Mouse1)) {
        const Vec2 offset = input.mousePosition() - AnchorScreenPoint();
        return glm::length(offset) < 1e-3f ? Vec2(0.0f) : glm::normalize(offset);
    }
    const Vec2 keys = KeyDirection(input);
    if (keys != Vec2(0.0f)) {
        return keys;
    }
    return GamepadDirection(input);
}

bool Joystick::IsHolding() const {
    if (!IsRunning() || engine().IsPaused()) {
        return false;
    }
    const Input& input = Input::Of(engine());
    if (auto scripted = input.Scripted(role)) {
        return scripted->holding;
    }
    if (pointerId) {
        return true;
    }
    if (!desktopInput) {
        return false;
    }
    if (role == JoystickRole::Aim &&
        (input.GetKey(KeyCode::Mouse1) ||
         (!StickActions().hold.empty() && input.GetAction(StickActions().hold)))) {
        return true;
    }
    if (KeyDirection(input) != Vec2(0.0f)) {
        return true;
    }
    return GamepadDirection(input) != Vec2(0.0f);
}

}  // namespace engine
