/*
 * Turns queued input events into the state that game code reads during one frame. Feed only queues
 * an event, or swallows it; the Input-phase hook runs BeginFrame, which takes the frame's batch
 * from the source and passes each event through Apply. Apply updates the keys, pointers, gamepads
 * and scripted sticks, so queries made between two input steps agree with each other. Queries
 * about actions, buttons and axes are forwarded to the action map.
 */
#include "platform/input/Input.h"

// Sections, in order: construction; axes, buttons and actions (the action map's); the gamepad
// dead zone; pointers and scripted sticks; feeding events and the pointer and click handlers;
// scripts, recording and replay (the frame source's); the frame (BeginFrame) and applying
// events (NoteDevice, Apply, KeyChanged); gamepads.

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlInputBridge.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"

namespace engine {
namespace {

// Rescales the length and keeps the direction, so output grows from 0 at the edge of the zone
// instead of jumping. With a zone of 0.2, (0.6, 0) has length 0.6, scales to 0.4 / 0.8 = 0.5 and
// comes out as (0.5, 0). Lengths beyond 1, which a diagonal can reach, are capped at 1. The early
// return also keeps a zero vector away from the division by length.
Vec2 RadialDeadZone(Vec2 v, float deadZone) {
    const float length = glm::length(v);
    if (length <= deadZone) {
        return Vec2(0.0f);
    }
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return v * (scaled / length);
}

}  // namespace

Input::Input(Engine& engine) : owner(engine), actionMap(engine.settings()) {
    // The hook captures this, so the destructor has to remove it before the object goes away; the
    // engine must outlive this object for the same reason.
    hookId = engine.AddHook(FramePhase::Input, [this] { BeginFrame(); });
    bridge = std::make_unique<SdlInputBridge>(engine, *this);
}

Input::~Input() {
    owner.RemoveHook(hookId);
}

// ---- Axes, buttons and actions ------------------------------------------------------------

float Input::GetAxis(std::string_view name) const {
    // No key state is passed here, unlike the button and action queries below: UpdateAxes hands
    // the map the keys and mouse motion once, at the end of BeginFrame.
    return actionMap.Axis(name);
}

float Input::GetAxisRaw(std::string_view name) const {
    return actionMap.AxisRaw(name);
}

bool Input::GetButtonDown(std::string_view name) const {
    return actionMap.ButtonDown(name, keys);
}

bool Input::GetAction(std::string_view name) const {
    return actionMap.Action(name, keys);
}

bool Input::GetActionDown(std::string_view name) const {
    return actionMap.ActionDown(name, keys);
}

bool Input::GetActionUp(std::string_view name) const {
    return actionMap.ActionUp(name, keys);
}

std::vector<std::string> Input::ActionNames() const {
    return actionMap.ActionNames();
}

std::vector<KeyCode> Input::ActionKeys(std::string_view name) const {
    return actionMap.ActionKeys(name);
}

std::vector<KeyCode> Input::DefaultActionKeys(std::string_view name) const {
    return actionMap.DefaultActionKeys(name);
}

std::string Input::ActionOfKey(KeyCode key, std::string_view except) const {
    return actionMap.ActionOfKey(key, except);
}

bool Input::SetActionKeys(std::string_view name, const std::vector<KeyCode>& bound,
                          std::string* conflict) {
    return actionMap.SetActionKeys(name, bound, conflict);
}

void Input::ResetActionKeys() {
    actionMap.ResetActionKeys();
}

// ---- The gamepad dead zone ----------------------------------------------------------------

void Input::SetGamepadDeadZone(float value) {
    // The upper limit keeps the divisor 1 - deadZone in RadialDeadZone at 0.1 or more.
    deadZone = std::clamp(value, 0.0f, 0.9f);
    for (const auto& [id, state] : padStates) {
        (void)state;
        // padStates holds the axes before the dead zone is applied, so a stick held still takes
        // the new zone at once, without waiting for its next axis event.
        RefreshPad(id);
    }
}

// ---- Pointers and scripted sticks ---------------------------------------------------------

std::vector<Pointer> Input::touches() const {
    std::vector<Pointer> out;
    for (const Pointer& p : pointerRouter.all()) {
        if (p.id != kMousePointerId) {
            out.push_back(p);
        }
    }
    return out;
}

std::optional<Input::ScriptedStick> Input::Scripted(JoystickRole role) const {
    const int i = static_cast<int>(role);
    // The flag tells a stick that was never scripted from one scripted to rest at zero; nothing in
    // these methods clears it once Apply has set it.
    if (i < 0 || i > 1 || !scriptedSet[i]) {
        return std::nullopt;
    }
    return scripted[i];
}

void Input::FeedStick(JoystickRole role, Vec2 direction, bool holding) {
    // One value travels as two events, with the role in the code field, so it passes through the
    // same queue as device input and shows up only once Apply has run.
    InputEvent move{InputEventType::StickDirection, static_cast<std::int32_t>(role)};
    move.value = direction;
    Feed(move);
    InputEvent held{InputEventType::StickHeld, static_cast<std::int32_t>(role)};
    held.flag = holding;
    Feed(held);
}

// ---- Feeding events and the handlers ------------------------------------------------------

bool Input::Feed(const InputEvent& event) {
    // Checked before the gamepad pause, so a live disconnect during a replay neither pauses the
    // game nor enters the queue.
    if (source.IsReplaying()) {
        return false;
    }
    // The resuming press returns before Queue, so it never reaches the key state and cannot also
    // trigger an action. Gamepad buttons arrive as KeyDown too, so they resume as well.
    if (gamepadPause && event.type == InputEventType::KeyDown) {
        gamepadPause = false;
        owner.SetPauseReason("gamepad", false);
        Log::Info("input: resumed");
        return true;
    }
    if (event.type == InputEventType::GamepadRemoved && interactive) {
        gamepadPause = true;
        owner.SetPauseReason("gamepad", true);
        Log::Info("input: gamepad disconnected; press a key or button to resume");
    }
    // A disconnect that has just paused the game is still queued, because Apply has to drop the
    // pad and its state.
    source.Queue(event);
    return false;
}

int Input::AddPointerHandler(PointerHandler handler, int order) {
    return pointerRouter.AddHandler(std::move(handler), order);
}

void Input::RemovePointerHandler(int id) {
    pointerRouter.RemoveHandler(id);
}

int Input::AddClickHandler(ClickHandler handler) {
    // Ids start at 1 and count up without reuse, so removing a handler twice cannot hit a later
    // one.
    const int id = nextClickId++;
    clickHandlers.push_back({id, std::move(handler)});
    return id;
}

void Input::RemoveClickHandler(int id) {
    std::erase_if(clickHandlers, [id](const ClickEntry& e) { return e.id == id; });
}

std::optional<ScreenRect> Input::AreaOf(const GameObject& stick) const {
    // Calling an empty std::function throws, so a missing provider is answered as no area.
    if (!areaProvider) {
        return std::nullopt;
    }
    return areaProvider(stick);
}

// ---- Scripts, recording and replay --------------------------------------------------------

void Input::SetScript(std::unique_ptr<InputScript> value) {
    source.SetScript(std::move(value));
}

void Input::StartRecording(std::unique_ptr<InputRecording> header) {
    source.StartRecording(std::move(header));
}

void Input::StartReplay(std::unique_ptr<InputRecording> recording) {
    source.StartReplay(std::move(recording));
}

// ---- The frame and applying events --------------------------------------------------------

void Input::BeginFrame() {
    // The per-frame state of keys, mouse motion and pointers is reset before any event is applied;
    // resetting later would wipe out what this frame's events report.
    keys.BeginFrame();
    mouseMotion = Vec2(0.0f);
    pointerRouter.BeginFrame();
    source.Take(owner.time().frameCount, owner.time().unscaledDeltaTime, frameEvents);
    for (const InputEvent& e : frameEvents) {
        Apply(e);
    }
    // Runs after the events so that the axes see this frame's keys and the full mouse motion.
    actionMap.UpdateAxes(owner.time().unscaledDeltaTime, mouseMotion, keys);
}

// Apply calls this for every event first, including ones it then ignores, such as an axis of an
// unknown pad. Event types that fall to the default leave the device as it was.
void Input::NoteDevice(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::KeyDown: {
            // Mouse buttons are key codes as well, so whatever lies outside the joystick range
            // counts as keyboard and mouse.
            const bool padButton = event.code >= static_cast<int>(KeyCode::JoystickButton0) &&
                                   event.code <= static_cast<int>(KeyCode::JoystickButtonLast);
            lastDevice = padButton ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
            break;
        }
        case InputEventType::MouseMove:
            lastDevice = InputDevice::KeyboardMouse;
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
            lastDevice = InputDevice::Touch;
            break;
        case InputEventType::GamepadAdded:
            lastDevice = InputDevice::Gamepad;
            break;
        case InputEventType::GamepadAxis:
            // A stick at rest drifts a little; only a push counts.
            if (std::abs(event.value.x) > kGamepadDeadZone) {
                lastDevice = InputDevice::Gamepad;
            }
            break;
        default:
            break;
    }
}

void Input::Apply(const InputEvent& event) {
    NoteDevice(event);
    // Pointer positions arrive as reference points; the pointers hold screen points of the
    // render resolution of this frame.
    const Vec2 at = Screen::Of(owner).FromReferencePoint(event.value);
    switch (event.type) {
        case InputEventType::KeyDown:
            KeyChanged(static_cast<KeyCode>(event.code), true);
            break;
        case InputEventType::KeyUp:
            KeyChanged(static_cast<KeyCode>(event.code), false);
            break;
        case InputEventType::MouseMove:
            // Adds up, since several moves can arrive in one frame: from x = 10, moves to 14 and
            // then 20 give 4 + 6 = 10. The difference must be taken before mouse is overwritten.
            mouseMotion += at - mouse;
            mouse = at;
            // The mouse pointer exists only from a left press on, so plain hovering updates the
            // position without reaching the pointer handlers.
            if (const Pointer* p = FindPointer(kMousePointerId);
                p != nullptr && p->phase != PointerPhase::Ended) {
                pointerRouter.Moved(kMousePointerId, mouse);
            }
            break;
        case InputEventType::TouchDown:
            pointerRouter.Began(event.code, at);
            break;
        case InputEventType::TouchMove:
            pointerRouter.Moved(event.code, at);
            break;
        case InputEventType::TouchUp:
            pointerRouter.Ended(event.code, at);
            break;
        case InputEventType::GamepadAdded:
            // A repeated add for a known id changes nothing, which keeps its axes and avoids a
            // second entry in pads. Appending keeps the oldest pad at the front, the one gamepad()
            // returns.
            if (padStates.count(event.code) == 0) {
                padStates[event.code] = {};
                pads.push_back(Gamepad{event.code});
            }
            break;
        case InputEventType::GamepadRemoved:
            padStates.erase(event.code);
            std::erase_if(pads, [&](const Gamepad& g) { return g.id == event.code; });
            // Button key codes don't say which pad they came from, so they are released only once
            // no pad is left. Without this, a button held at the moment of unplugging could stay
            // held.
            if (pads.empty()) {
                for (int b = 0; b <= static_cast<int>(KeyCode::JoystickButtonLast) -
                                         static_cast<int>(KeyCode::JoystickButton0);
                     ++b) {
                    KeyChanged(GamepadButtonKey(b), false);
                }
            }
            break;
        case InputEventType::GamepadAxis:
            // Looks the pad up with find, so an axis event for an unplugged pad creates no state.
            // Indexes 0 to 3 are the two sticks and 4 and 5 the triggers, as RefreshPad reads
            // them.
            if (auto it = padStates.find(event.code);
                it != padStates.end() && event.index >= 0 && event.index < 6) {
                it->second.axes[event.index] = std::clamp(event.value.x, -1.0f, 1.0f);
                RefreshPad(event.code);
            }
            break;
        case InputEventType::StickDirection:
        case InputEventType::StickHeld: {
            const int role = event.code;
            if (role < 0 || role > 1) {
                break;
            }
            scriptedSet[role] = true;
            if (event.type == InputEventType::StickDirection) {
                // Clamped per component, not by length: (2, 0.5) becomes (1, 0.5), and a full
                // diagonal keeps a length of about 1.41.
                scripted[role].direction = glm::clamp(event.value, Vec2(-1.0f), Vec2(1.0f));
            } else {
                scripted[role].holding = event.flag;
            }
            break;
        }
        case InputEventType::Click: {
            bool handled = false;
            // Iterates over a copy because a handler may add or remove click handlers, which would
            // invalidate iterators into the live list. The first handler to return true ends the
            // search.
            const std::vector<ClickEntry> snapshot = clickHandlers;
            for (const ClickEntry& entry : snapshot) {
                if (entry.handler(event.name)) {
                    handled = true;
                    break;
                }
            }
            if (!handled) {
                Log::Error("input: no active button on an object named \"" + event.name + "\"");
            }
            break;
        }
    }
}

// The left mouse button doubles as a pointer, which begins or ends only when the key state returns
// true for the change. It uses the last applied mouse position, so a move must be queued ahead of
// the press it belongs to.
void Input::KeyChanged(KeyCode key, bool down) {
    if (down) {
        if (keys.Press(key) && key == KeyCode::Mouse0) {
            pointerRouter.Began(kMousePointerId, mouse);
        }
    } else if (keys.Release(key) && key == KeyCode::Mouse0) {
        pointerRouter.Ended(kMousePointerId, mouse);
    }
}

// ---- Gamepads -----------------------------------------------------------------------------

void Input::RefreshPad(int id) {
    // Callers pass only ids already present in padStates, so the subscript adds no entry.
    const PadState& state = padStates[id];
    for (Gamepad& pad : pads) {
        if (pad.id == id) {
            // SDL reports stick y growing downward; ours grows upward.
            pad.leftStick = RadialDeadZone(Vec2(state.axes[0], -state.axes[1]), deadZone);
            pad.rightStick = RadialDeadZone(Vec2(state.axes[2], -state.axes[3]), deadZone);
            // Triggers get no dead zone; negative readings are cut to 0, leaving a range of 0 to
            // 1.
            pad.leftTrigger = std::max(0.0f, state.axes[4]);
            pad.rightTrigger = std::max(0.0f, state.axes[5]);
        }
    }
}

}  // namespace engine
