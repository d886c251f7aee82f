#include "platform/input/Input.h"

// Sections, in order: key names from the settings and small math; construction from the
// project's axes and actions; axes and buttons; actions and their bindings (GetAction...,
// ActionKeys, ActionOfKey, ResetActionKeys); the gamepad dead zone and axis reads; pointers
// and scripted sticks; feeding events and the pointer and click handlers; scripts,
// recording and replay; the frame (BeginFrame) and applying events (NoteDevice, Apply,
// KeyChanged, the pointer's began, moved and ended, NotifyOwner); gamepads; axis smoothing.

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

KeyCode SettingsKey(const char* what, const std::string& owner, const std::string& name) {
    if (name.empty()) {
        return KeyCode::None;
    }
    if (auto key = KeyFromName(name)) {
        return *key;
    }
    Log::Error(std::string("input: ") + what + " \"" + owner + "\" names an unknown key \"" + name +
               "\"");
    return KeyCode::None;
}

KeyCode AxisKey(const std::string& axis, const std::string& name) {
    return SettingsKey("axis", axis, name);
}

float MoveTowards(float value, float target, float maxStep) {
    if (std::abs(target - value) <= maxStep) {
        return target;
    }
    return value + (target > value ? maxStep : -maxStep);
}

// A scripted stick's direction or holding flag, for one of the two sticks.
bool IsStickEvent(const InputEvent& e) {
    return (e.type == InputEventType::StickDirection || e.type == InputEventType::StickHeld) &&
           e.code >= 0 && e.code <= 1;
}

Vec2 RadialDeadZone(Vec2 v, float deadZone) {
    const float length = glm::length(v);
    if (length <= deadZone) {
        return Vec2(0.0f);
    }
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return v * (scaled / length);
}

}  // namespace

Input::Input(Engine& engine) : owner(engine) {
    for (const InputActionSettings& settings : engine.settings().actions()) {
        ActionState action;
        action.name = settings.name;
        for (const std::string& name : settings.keys) {
            if (const KeyCode key = SettingsKey("action", settings.name, name);
                key != KeyCode::None) {
                action.defaults.push_back(key);
            }
        }
        action.keys = action.defaults;
        actionStates.push_back(std::move(action));
    }
    const auto actionIndex = [this](const std::string& axis, const std::string& name) {
        if (name.empty()) {
            return -1;
        }
        for (std::size_t i = 0; i < actionStates.size(); ++i) {
            if (actionStates[i].name == name) {
                return static_cast<int>(i);
            }
        }
        Log::Error("input: axis \"" + axis + "\" names an unknown action \"" + name + "\"");
        return -1;
    };
    for (const InputAxisSettings& settings : engine.settings().axes()) {
        AxisState axis;
        axis.name = settings.name;
        axis.positive = AxisKey(settings.name, settings.positiveKey);
        axis.negative = AxisKey(settings.name, settings.negativeKey);
        axis.altPositive = AxisKey(settings.name, settings.altPositiveKey);
        axis.altNegative = AxisKey(settings.name, settings.altNegativeKey);
        axis.gravity = settings.gravity;
        axis.sensitivity = settings.sensitivity;
        axis.dead = settings.dead;
        axis.snap = settings.snap;
        axis.mouseAxis = settings.mouseAxis;
        axis.positiveAction = actionIndex(settings.name, settings.positiveAction);
        axis.negativeAction = actionIndex(settings.name, settings.negativeAction);
        axisStates.push_back(std::move(axis));
    }
    hookId = engine.AddHook(FramePhase::Input, [this] { BeginFrame(); });
    bridge = std::make_unique<SdlInputBridge>(engine, *this);
}

Input::~Input() {
    owner.RemoveHook(hookId);
}

const Input::AxisState* Input::FindAxis(std::string_view name) const {
    for (const AxisState& axis : axisStates) {
        if (axis.name == name) {
            return &axis;
        }
    }
    if (unknownAxesReported.insert(std::string(name)).second) {
        Log::Error("input: no axis named \"" + std::string(name) + "\" in the project settings");
    }
    return nullptr;
}

bool Input::GetButtonDown(std::string_view name) const {
    bool known = false;
    for (const AxisState& axis : axisStates) {
        if (axis.name == name) {
            known = true;
            if (GetKeyDown(axis.positive) || GetKeyDown(axis.altPositive)) {
                return true;
            }
        }
    }
    if (!known) {
        FindAxis(name);  // reports the unknown name once
    }
    return false;
}

const Input::ActionState* Input::FindAction(std::string_view name) const {
    for (const ActionState& action : actionStates) {
        if (action.name == name) {
            return &action;
        }
    }
    if (unknownAxesReported.insert(std::string(name)).second) {
        Log::Error("input: no action named \"" + std::string(name) + "\" in the project settings");
    }
    return nullptr;
}

bool Input::ActionHeld(int index) const {
    if (index < 0 || index >= static_cast<int>(actionStates.size())) {
        return false;
    }
    const auto& keys = actionStates[static_cast<std::size_t>(index)].keys;
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return GetKey(k); });
}

bool Input::GetAction(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action != nullptr && std::any_of(action->keys.begin(), action->keys.end(),
                                            [this](KeyCode k) { return GetKey(k); });
}

bool Input::GetActionDown(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action != nullptr && std::any_of(action->keys.begin(), action->keys.end(),
                                            [this](KeyCode k) { return GetKeyDown(k); });
}

bool Input::GetActionUp(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action != nullptr && std::any_of(action->keys.begin(), action->keys.end(),
                                            [this](KeyCode k) { return GetKeyUp(k); });
}

std::vector<std::string> Input::ActionNames() const {
    std::vector<std::string> names;
    for (const ActionState& action : actionStates) {
        names.push_back(action.name);
    }
    return names;
}

std::vector<KeyCode> Input::ActionKeys(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action == nullptr ? std::vector<KeyCode>{} : action->keys;
}

std::vector<KeyCode> Input::DefaultActionKeys(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action == nullptr ? std::vector<KeyCode>{} : action->defaults;
}

std::string Input::ActionOfKey(KeyCode key, std::string_view except) const {
    for (const ActionState& action : actionStates) {
        if (action.name != except &&
            std::find(action.keys.begin(), action.keys.end(), key) != action.keys.end()) {
            return action.name;
        }
    }
    return {};
}

bool Input::SetActionKeys(std::string_view name, const std::vector<KeyCode>& keys,
                          std::string* conflict) {
    auto it = std::find_if(actionStates.begin(), actionStates.end(),
                           [name](const ActionState& a) { return a.name == name; });
    if (it == actionStates.end()) {
        if (conflict != nullptr) {
            conflict->clear();
        }
        return false;
    }
    for (KeyCode key : keys) {
        std::string other = ActionOfKey(key, name);
        if (!other.empty()) {
            if (conflict != nullptr) {
                *conflict = std::move(other);
            }
            return false;
        }
    }
    it->keys = keys;
    return true;
}

void Input::ResetActionKeys() {
    for (ActionState& action : actionStates) {
        action.keys = action.defaults;
    }
}

void Input::SetGamepadDeadZone(float value) {
    deadZone = std::clamp(value, 0.0f, 0.9f);
    for (const auto& [id, state] : padStates) {
        (void)state;
        RefreshPad(id);
    }
}

float Input::GetAxis(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis == nullptr ? 0.0f : axis->value;
}

float Input::GetAxisRaw(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis == nullptr ? 0.0f : axis->raw;
}

std::vector<Pointer> Input::touches() const {
    std::vector<Pointer> out;
    for (const Pointer& p : pointerList) {
        if (p.id != kMousePointerId) {
            out.push_back(p);
        }
    }
    return out;
}

const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointerList) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

std::optional<Input::ScriptedStick> Input::Scripted(JoystickRole role) const {
    const int i = static_cast<int>(role);
    if (i < 0 || i > 1 || !scriptedSet[i]) {
        return std::nullopt;
    }
    return scripted[i];
}

void Input::FeedStick(JoystickRole role, Vec2 direction, bool holding) {
    InputEvent move{InputEventType::StickDirection, static_cast<std::int32_t>(role)};
    move.value = direction;
    Feed(move);
    InputEvent held{InputEventType::StickHeld, static_cast<std::int32_t>(role)};
    held.flag = holding;
    Feed(held);
}

bool Input::Feed(const InputEvent& event) {
    if (replay != nullptr) {
        return false;
    }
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
    queue.push_back(event);
    return false;
}

int Input::AddPointerHandler(PointerHandler handler, int order) {
    const int id = nextHandlerId++;
    auto at = std::upper_bound(handlers.begin(), handlers.end(), order,
                               [](int o, const HandlerEntry& e) { return o < e.order; });
    handlers.insert(at, HandlerEntry{id, order, std::move(handler)});
    return id;
}

void Input::RemovePointerHandler(int id) {
    std::erase_if(handlers, [id](const HandlerEntry& e) { return e.id == id; });
    std::erase_if(pointerOwner, [id](const auto& entry) { return entry.second == id; });
}

int Input::AddClickHandler(ClickHandler handler) {
    const int id = nextHandlerId++;
    clickHandlers.push_back({id, std::move(handler)});
    return id;
}

void Input::RemoveClickHandler(int id) {
    std::erase_if(clickHandlers, [id](const ClickEntry& e) { return e.id == id; });
}

std::optional<ScreenRect> Input::AreaOf(const GameObject& stick) const {
    if (!areaProvider) {
        return std::nullopt;
    }
    return areaProvider(stick);
}

void Input::SetScript(std::unique_ptr<InputScript> value) {
    script = std::move(value);
    scriptOwns[0] = scriptOwns[1] = false;
}

void Input::StartRecording(std::unique_ptr<InputRecording> header) {
    recorder = std::move(header);
    recorder->frames.clear();
}

bool Input::SaveRecording(const std::string& path) {
    if (recorder == nullptr) {
        return false;
    }
    try {
        recorder->Save(path);
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

void Input::StartReplay(std::unique_ptr<InputRecording> recording) {
    replay = std::move(recording);
    replay->cursor = 0;
    queue.clear();
}

std::optional<float> Input::ReplayDelta() const {
    if (replay == nullptr || replay->cursor >= replay->frames.size()) {
        return std::nullopt;
    }
    return replay->frames[replay->cursor].dt;
}

bool Input::ReplayFinished() const {
    return replay != nullptr && replay->cursor >= replay->frames.size();
}

void Input::BeginFrame() {
    downThisFrame.clear();
    upThisFrame.clear();
    mouseMotion = Vec2(0.0f);
    for (const Pointer& p : pointerList) {
        if (p.phase == PointerPhase::Ended) {
            pointerOwner.erase(p.id);
        }
    }
    std::erase_if(pointerList, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : pointerList) {
        p.phase = PointerPhase::Stationary;
        p.delta = Vec2(0.0f);
    }

    // This frame's events, in a list kept with the queue so that neither loses its room: the
    // queue takes the last frame's emptied list in the swap.
    std::vector<InputEvent>& events = frameEvents;
    events.clear();
    if (replay != nullptr) {
        // Positions are reference points, so they land alike on a screen of any size.
        if (replay->cursor < replay->frames.size()) {
            events = replay->frames[replay->cursor].events;
            ++replay->cursor;
        }
    } else {
        events.swap(queue);
        if (script != nullptr) {
            const auto fed = static_cast<std::ptrdiff_t>(events.size());
            script->Collect(owner.time().frameCount, events);
            for (auto e = events.begin() + fed; e != events.end(); ++e) {
                if (IsStickEvent(*e)) {
                    scriptOwns[static_cast<std::size_t>(e->code)] = true;
                }
            }
            // A stick the script has set is the script's for the rest of the run: what else
            // fed it (the autoplay bot, a test) is dropped, before it is recorded.
            const auto kept =
                std::remove_if(events.begin(), events.begin() + fed, [this](const InputEvent& e) {
                    return IsStickEvent(e) && scriptOwns[static_cast<std::size_t>(e.code)];
                });
            events.erase(kept, events.begin() + fed);
        }
    }
    if (recorder != nullptr) {
        recorder->frames.push_back({owner.time().unscaledDeltaTime, events});
    }
    for (const InputEvent& e : events) {
        Apply(e);
    }
    UpdateAxes(owner.time().unscaledDeltaTime);
}

void Input::NoteDevice(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::KeyDown: {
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
            mouseMotion += at - mouse;
            mouse = at;
            if (const Pointer* p = FindPointer(kMousePointerId);
                p != nullptr && p->phase != PointerPhase::Ended) {
                PointerMoved(kMousePointerId, mouse);
            }
            break;
        case InputEventType::TouchDown:
            PointerBegan(event.code, at);
            break;
        case InputEventType::TouchMove:
            PointerMoved(event.code, at);
            break;
        case InputEventType::TouchUp:
            PointerEnded(event.code, at);
            break;
        case InputEventType::GamepadAdded:
            if (padStates.count(event.code) == 0) {
                padStates[event.code] = {};
                pads.push_back(Gamepad{event.code});
            }
            break;
        case InputEventType::GamepadRemoved:
            padStates.erase(event.code);
            std::erase_if(pads, [&](const Gamepad& g) { return g.id == event.code; });
            if (pads.empty()) {
                for (int b = 0; b <= static_cast<int>(KeyCode::JoystickButtonLast) -
                                         static_cast<int>(KeyCode::JoystickButton0);
                     ++b) {
                    KeyChanged(GamepadButtonKey(b), false);
                }
            }
            break;
        case InputEventType::GamepadAxis:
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
                scripted[role].direction = glm::clamp(event.value, Vec2(-1.0f), Vec2(1.0f));
            } else {
                scripted[role].holding = event.flag;
            }
            break;
        }
        case InputEventType::Click: {
            bool handled = false;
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

void Input::KeyChanged(KeyCode key, bool down) {
    if (key == KeyCode::None) {
        return;
    }
    if (down) {
        if (!held.insert(key).second) {
            return;  // key repeat
        }
        downThisFrame.insert(key);
        if (key == KeyCode::Mouse0) {
            PointerBegan(kMousePointerId, mouse);
        }
    } else {
        if (held.erase(key) == 0) {
            return;
        }
        upThisFrame.insert(key);
        if (key == KeyCode::Mouse0) {
            PointerEnded(kMousePointerId, mouse);
        }
    }
}

void Input::PointerBegan(int id, Vec2 position) {
    if (const Pointer* existing = FindPointer(id)) {
        if (existing->phase != PointerPhase::Ended) {
            PointerMoved(id, position);
            return;
        }
        pointerOwner.erase(id);
        std::erase_if(pointerList, [id](const Pointer& p) { return p.id == id; });
    }
    pointerList.push_back(Pointer{id, position, Vec2(0.0f), PointerPhase::Began});
    const Pointer began = pointerList.back();
    const std::vector<HandlerEntry> snapshot = handlers;
    for (const HandlerEntry& entry : snapshot) {
        const bool stillThere =
            std::any_of(handlers.begin(), handlers.end(),
                        [&](const HandlerEntry& e) { return e.id == entry.id; });
        if (stillThere && entry.handler(began)) {
            pointerOwner[id] = entry.id;
            return;
        }
    }
}

void Input::PointerMoved(int id, Vec2 position) {
    auto it = std::find_if(pointerList.begin(), pointerList.end(),
                           [id](const Pointer& p) { return p.id == id; });
    if (it == pointerList.end() || it->phase == PointerPhase::Ended) {
        return;
    }
    it->delta += position - it->position;
    it->position = position;
    if (it->phase != PointerPhase::Began) {
        it->phase = PointerPhase::Moved;
    }
    NotifyOwner(id);
}

void Input::PointerEnded(int id, Vec2 position) {
    auto it = std::find_if(pointerList.begin(), pointerList.end(),
                           [id](const Pointer& p) { return p.id == id; });
    if (it == pointerList.end() || it->phase == PointerPhase::Ended) {
        return;
    }
    it->delta += position - it->position;
    it->position = position;
    it->phase = PointerPhase::Ended;
    NotifyOwner(id);
}

void Input::NotifyOwner(int pointerId) {
    auto owned = pointerOwner.find(pointerId);
    const Pointer* pointer = FindPointer(pointerId);
    if (owned == pointerOwner.end() || pointer == nullptr) {
        return;
    }
    const Pointer copy = *pointer;
    for (const HandlerEntry& entry : handlers) {
        if (entry.id == owned->second) {
            const PointerHandler handler = entry.handler;
            handler(copy);
            return;
        }
    }
}

void Input::RefreshPad(int id) {
    const PadState& state = padStates[id];
    for (Gamepad& pad : pads) {
        if (pad.id == id) {
            // SDL reports stick y growing downward; ours grows upward.
            pad.leftStick = RadialDeadZone(Vec2(state.axes[0], -state.axes[1]), deadZone);
            pad.rightStick = RadialDeadZone(Vec2(state.axes[2], -state.axes[3]), deadZone);
            pad.leftTrigger = std::max(0.0f, state.axes[4]);
            pad.rightTrigger = std::max(0.0f, state.axes[5]);
        }
    }
}

void Input::UpdateAxes(float dt) {
    for (AxisState& axis : axisStates) {
        if (axis.mouseAxis == 0 || axis.mouseAxis == 1) {
            axis.raw = mouseMotion[axis.mouseAxis] * axis.sensitivity;
            axis.value = axis.raw;
            continue;
        }
        const bool positive =
            GetKey(axis.positive) || GetKey(axis.altPositive) || ActionHeld(axis.positiveAction);
        const bool negative =
            GetKey(axis.negative) || GetKey(axis.altNegative) || ActionHeld(axis.negativeAction);
        const float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        axis.raw = target;
        if (target != 0.0f) {
            if (axis.snap && axis.value * target < 0.0f) {
                axis.value = 0.0f;
            }
            axis.value = MoveTowards(axis.value, target, axis.sensitivity * dt);
        } else {
            axis.value = MoveTowards(axis.value, 0.0f, axis.gravity * dt);
            if (std::abs(axis.value) < axis.dead) {
                axis.value = 0.0f;
            }
        }
    }
}

}  // namespace engine
