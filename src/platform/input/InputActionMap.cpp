/*
 * Turns the project settings into lists of actions and axes, then answers lookups by name against
 * them. The constructor fills the actions before the axes, because an axis refers to an action by
 * its index in that list. UpdateAxes stores a raw and a smoothed value per axis, which Axis and
 * AxisRaw merely read, so they show the state as of its last call. Action and button queries
 * instead test the KeyState passed in. Rebinding replaces an action's current keys, and axes that
 * refer to that action follow along.
 */
#include "platform/input/InputActionMap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/input/KeyState.h"

namespace engine {
namespace {

// An empty name means "not bound" and passes silently, while a name KeyFromName can't resolve is
// logged with its owner. Both give None, so a bad entry never stops the settings from loading.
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

// Returns the target itself once it is within one step, so the value neither overshoots nor
// oscillates around it. With a step of 0.05 toward 1, 0.2 becomes 0.25 and 0.98 becomes exactly 1.
float MoveTowards(float value, float target, float maxStep) {
    if (std::abs(target - value) <= maxStep) {
        return target;
    }
    return value + (target > value ? maxStep : -maxStep);
}

}  // namespace

InputActionMap::InputActionMap(const ProjectSettings& settings) {
    for (const InputActionSettings& s : settings.actions()) {
        ActionState action;
        action.name = s.name;
        for (const std::string& name : s.keys) {
            // Dropping None here keeps unresolved names out of the defaults; an action whose names
            // all fail still exists, with no keys.
            if (const KeyCode key = SettingsKey("action", s.name, name); key != KeyCode::None) {
                action.defaults.push_back(key);
            }
        }
        // The current keys start as a copy, so rebinding leaves the defaults intact for
        // ResetActionKeys.
        action.keys = action.defaults;
        actions.push_back(std::move(action));
    }
    // Gives -1 for an empty or unknown name, which ActionHeld reads as "no action". The indices
    // stay valid because the list of actions doesn't change size after construction.
    const auto actionIndex = [this](const std::string& axis, const std::string& name) {
        if (name.empty()) {
            return -1;
        }
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].name == name) {
                return static_cast<int>(i);
            }
        }
        Log::Error("input: axis \"" + axis + "\" names an unknown action \"" + name + "\"");
        return -1;
    };
    for (const InputAxisSettings& s : settings.axes()) {
        AxisState axis;
        axis.name = s.name;
        axis.positive = AxisKey(s.name, s.positiveKey);
        axis.negative = AxisKey(s.name, s.negativeKey);
        axis.altPositive = AxisKey(s.name, s.altPositiveKey);
        axis.altNegative = AxisKey(s.name, s.altNegativeKey);
        axis.gravity = s.gravity;
        axis.sensitivity = s.sensitivity;
        axis.dead = s.dead;
        axis.snap = s.snap;
        axis.mouseAxis = s.mouseAxis;
        axis.positiveAction = actionIndex(s.name, s.positiveAction);
        axis.negativeAction = actionIndex(s.name, s.negativeAction);
        axes.push_back(std::move(axis));
    }
}

// The first axis with the name wins when several share it. The set of reported names is shared
// with FindAction, so a name missing from both lists is logged once, by whichever lookup meets it
// first; it is mutable because these lookups are const.
const InputActionMap::AxisState* InputActionMap::FindAxis(std::string_view name) const {
    for (const AxisState& axis : axes) {
        if (axis.name == name) {
            return &axis;
        }
    }
    if (unknownReported.insert(std::string(name)).second) {
        Log::Error("input: no axis named \"" + std::string(name) + "\" in the project settings");
    }
    return nullptr;
}

const InputActionMap::ActionState* InputActionMap::FindAction(std::string_view name) const {
    for (const ActionState& action : actions) {
        if (action.name == name) {
            return &action;
        }
    }
    if (unknownReported.insert(std::string(name)).second) {
        Log::Error("input: no action named \"" + std::string(name) + "\" in the project settings");
    }
    return nullptr;
}

float InputActionMap::Axis(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis == nullptr ? 0.0f : axis->value;
}

float InputActionMap::AxisRaw(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis == nullptr ? 0.0f : axis->raw;
}

// Goes through the axes itself because FindAxis would stop at the first match: if two axes share a
// name, a press of the second one's positive key must count too.
bool InputActionMap::ButtonDown(std::string_view name, const KeyState& keys) const {
    bool known = false;
    for (const AxisState& axis : axes) {
        if (axis.name == name) {
            known = true;
            if (keys.Down(axis.positive) || keys.Down(axis.altPositive)) {
                return true;
            }
        }
    }
    if (!known) {
        FindAxis(name);  // reports the unknown name once
    }
    return false;
}

// The range is tested while the index is still signed, so the -1 of an axis without an action is
// turned away before the cast to an unsigned index.
bool InputActionMap::ActionHeld(int index, const KeyState& keys) const {
    if (index < 0 || index >= static_cast<int>(actions.size())) {
        return false;
    }
    const auto& bound = actions[static_cast<std::size_t>(index)].keys;
    return std::any_of(bound.begin(), bound.end(), [&keys](KeyCode k) { return keys.Held(k); });
}

bool InputActionMap::Action(std::string_view name, const KeyState& keys) const {
    const ActionState* action = FindAction(name);
    return action != nullptr && std::any_of(action->keys.begin(), action->keys.end(),
                                            [&keys](KeyCode k) { return keys.Held(k); });
}

bool InputActionMap::ActionDown(std::string_view name, const KeyState& keys) const {
    const ActionState* action = FindAction(name);
    return action != nullptr && std::any_of(action->keys.begin(), action->keys.end(),
                                            [&keys](KeyCode k) { return keys.Down(k); });
}

bool InputActionMap::ActionUp(std::string_view name, const KeyState& keys) const {
    const ActionState* action = FindAction(name);
    return action != nullptr && std::any_of(action->keys.begin(), action->keys.end(),
                                            [&keys](KeyCode k) { return keys.Up(k); });
}

std::vector<std::string> InputActionMap::ActionNames() const {
    std::vector<std::string> names;
    for (const ActionState& action : actions) {
        names.push_back(action.name);
    }
    return names;
}

std::vector<KeyCode> InputActionMap::ActionKeys(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action == nullptr ? std::vector<KeyCode>{} : action->keys;
}

std::vector<KeyCode> InputActionMap::DefaultActionKeys(std::string_view name) const {
    const ActionState* action = FindAction(name);
    return action == nullptr ? std::vector<KeyCode>{} : action->defaults;
}

// Returns the first holder in settings order, or an empty string when no other action has the key.
// SetActionKeys passes the action being rebound as the exception.
std::string InputActionMap::ActionOfKey(KeyCode key, std::string_view except) const {
    for (const ActionState& action : actions) {
        if (action.name != except &&
            std::find(action.keys.begin(), action.keys.end(), key) != action.keys.end()) {
            return action.name;
        }
    }
    return {};
}

// Checks the whole list before assigning, so a refusal leaves the old binding untouched. On a
// clash, conflict receives the name of the action holding the key; for an unknown action it is
// cleared, which lets a caller tell the two failures apart. An empty list is accepted and unbinds
// the action.
bool InputActionMap::SetActionKeys(std::string_view name, const std::vector<KeyCode>& keys,
                                   std::string* conflict) {
    auto it = std::find_if(actions.begin(), actions.end(),
                           [name](const ActionState& a) { return a.name == name; });
    if (it == actions.end()) {
        if (conflict != nullptr) {
            conflict->clear();
        }
        return false;
    }
    for (KeyCode key : keys) {
        // Excluding the action's own name lets it keep a key it already has, as when a second key
        // is added beside the first.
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

void InputActionMap::ResetActionKeys() {
    for (ActionState& action : actions) {
        action.keys = action.defaults;
    }
}

void InputActionMap::UpdateAxes(float dt, Vec2 mouseMotion, const KeyState& keys) {
    for (AxisState& axis : axes) {
        if (axis.mouseAxis == 0 || axis.mouseAxis == 1) {
            // Mouse motion is scaled by sensitivity alone, without dt or smoothing, so the raw and
            // smoothed values are equal.
            axis.raw = mouseMotion[axis.mouseAxis] * axis.sensitivity;
            axis.value = axis.raw;
            continue;
        }
        const bool positive = keys.Held(axis.positive) || keys.Held(axis.altPositive) ||
                              ActionHeld(axis.positiveAction, keys);
        const bool negative = keys.Held(axis.negative) || keys.Held(axis.altNegative) ||
                              ActionHeld(axis.negativeAction, keys);
        // Opposite directions held together cancel to 0, and the axis then falls back by gravity
        // as if nothing were held.
        const float target = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        axis.raw = target;
        if (target != 0.0f) {
            // A negative product means the value still points away from the new direction. With
            // snap, sensitivity 3 and dt 1/60, a value of 0.6 facing target -1 drops to 0 and then
            // moves to -0.05 in the same frame; without snap it would only reach 0.55.
            if (axis.snap && axis.value * target < 0.0f) {
                axis.value = 0.0f;
            }
            axis.value = MoveTowards(axis.value, target, axis.sensitivity * dt);
        } else {
            axis.value = MoveTowards(axis.value, 0.0f, axis.gravity * dt);
            // The dead zone applies only at rest. Applied while a key is held, it would keep
            // wiping out steps smaller than itself, and the axis could never leave 0.
            if (std::abs(axis.value) < axis.dead) {
                axis.value = 0.0f;
            }
        }
    }
}

}  // namespace engine
