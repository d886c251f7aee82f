#pragma once
// The engine's input state: keys (by KeyCode, mouse and gamepad buttons included) went down /
// are held / went up this frame, the pointer and touches, gamepads, the named axes of the
// project settings, the named input actions (keys the player may rebind), and the scripted
// stick values. Devices, input scripts and replays all
// feed it InputEvents; they are applied at the start of each frame (FramePhase::Input), so
// the state is the same for every component during a frame. Works headless: tests and
// scripts feed events directly.
// The façade over its parts: KeyState (keys), InputActionMap (axes, actions, bindings),
// PointerRouter (pointers and their handlers), InputFrameSource (the queue, scripts,
// recording and replay); gamepads and the device of the last event are kept here.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputFrameSource.h"
#include "platform/input/KeyCode.h"
#include "platform/input/KeyState.h"
#include "platform/input/PointerRouter.h"
#include "platform/input/ScreenRect.h"

namespace engine {

class GameObject;
class InputScript;
class InputRecording;
class SdlInputBridge;

enum class JoystickRole : std::int32_t { Move = 0, Aim = 1 };

// The kind of device a person plays with, as the last input event shows it.
enum class InputDevice : std::int32_t { KeyboardMouse = 0, Touch = 1, Gamepad = 2 };

struct Gamepad {
    int id = 0;
    Vec2 leftStick{0.0f};  // y up, radial dead zone applied
    Vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;
};

class Input : public EngineExtension {
  public:
    explicit Input(Engine& engine);
    ~Input() override;

    static Input& Of(Engine& engine) { return engine.Extension<Input>(); }

    static constexpr int kMousePointerId = -1;
    static constexpr float kGamepadDeadZone = 0.2f;  // the default

    // How the on-screen sticks look and take presses: size multiplies each stick's area
    // about its centre (0.5 to 2), opacity its drawing (0 to 1).
    struct StickStyle {
        float size = 1.0f;
        float opacity = 1.0f;
    };

    // Keys this frame. GetKey is true while held, and in the frame it went down.
    bool GetKeyDown(KeyCode key) const { return keys.Down(key); }
    bool GetKey(KeyCode key) const { return keys.Held(key); }
    bool GetKeyUp(KeyCode key) const { return keys.Up(key); }
    bool AnyKey() const { return keys.Any(); }
    // The keys that went down this frame (a key-binding screen captures one).
    const std::set<KeyCode>& KeysDownThisFrame() const { return keys.downThisFrame(); }

    // A named axis of the project settings, smoothed by its sensitivity and gravity; 0 and
    // one error line for an unknown name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // A named axis used as a button (the gamepad's "Pause"): true in the frame one of its
    // positive keys went down. Several axes may share a name (keyboard keys in one, gamepad
    // buttons in another); any of them counts. False and one error line for an unknown name.
    bool GetButtonDown(std::string_view name) const;

    // A named input action of the project settings: one of its keys is held / went down /
    // went up this frame. False and one error line for an unknown name.
    bool GetAction(std::string_view name) const;
    bool GetActionDown(std::string_view name) const;
    bool GetActionUp(std::string_view name) const;
    // The actions in the project's order.
    std::vector<std::string> ActionNames() const;
    // The keys bound now / in the project settings; empty for an unknown action.
    std::vector<KeyCode> ActionKeys(std::string_view name) const;
    std::vector<KeyCode> DefaultActionKeys(std::string_view name) const;
    // The action (other than `except`) that `key` is bound to, or "".
    std::string ActionOfKey(KeyCode key, std::string_view except = {}) const;
    // Binds `keys` to the action. Refused (false) when the action is unknown or one of the keys
    // belongs to another action; `conflict` then names that action ("" for an unknown one).
    bool SetActionKeys(std::string_view name, const std::vector<KeyCode>& keys,
                       std::string* conflict = nullptr);
    // Every action back to the project's keys.
    void ResetActionKeys();

    // Radial dead zone of the gamepad sticks (0 to 0.9).
    void SetGamepadDeadZone(float value);
    float gamepadDeadZone() const { return deadZone; }
    void SetStickStyle(StickStyle value) { style = value; }
    StickStyle stickStyle() const { return style; }

    // Pointer position in screen points (origin bottom-left, y up) and its motion this frame.
    Vec2 mousePosition() const { return mouse; }
    Vec2 mouseDelta() const { return mouseMotion; }
    // Pointers down this frame (mouse with the left button held, fingers), ended ones included
    // for the frame they ended in.
    const std::vector<Pointer>& pointers() const { return pointerRouter.all(); }
    std::vector<Pointer> touches() const;
    const Pointer* FindPointer(int id) const { return pointerRouter.Find(id); }

    // Connected gamepads, oldest first; the first drives the sticks.
    const std::vector<Gamepad>& gamepads() const { return pads; }
    const Gamepad* gamepad() const { return pads.empty() ? nullptr : &pads.front(); }

    // The device of the last event a person made: a key, mouse button or pointer motion; a
    // finger; a gamepad plugged in, its button, or a stick or trigger pushed past the dead
    // zone. Releases, scripted sticks and clicks leave it. Keys and mouse before any event.
    InputDevice LastDevice() const { return lastDevice; }

    // The scripted value of a stick, once a script or replay has set it.
    struct ScriptedStick {
        Vec2 direction{0.0f};
        bool holding = false;
    };
    std::optional<ScriptedStick> Scripted(JoystickRole role) const;

    // Queues an event for the next frame's input step, pointer positions in reference points
    // (Screen::ToReferencePoint). Live device events go through here; while a replay runs they
    // are dropped. Returns true when the event was consumed here (the key that ends a gamepad
    // pause).
    bool Feed(const InputEvent& event);
    // Feeds a scripted stick value: its direction and its holding flag, as a script step does.
    void FeedStick(JoystickRole role, Vec2 direction, bool holding);

    // A pointer handler sees each pointer that begins, in ascending order; the first that
    // returns true owns the pointer and alone sees its later Moved and Ended phases. UI
    // registers before the sticks, so a press on a button never moves a stick.
    using PointerHandler = PointerRouter::Handler;
    int AddPointerHandler(PointerHandler handler, int order = 0);
    void RemovePointerHandler(int id);
    // Handlers of scripted clicks ("press the UI button on the object of that name"); true
    // when handled.
    using ClickHandler = std::function<bool(const std::string& objectName)>;
    int AddClickHandler(ClickHandler handler);
    void RemoveClickHandler(int id);

    // Where a stick lies on screen, asked of the UI layout for a stick without its own rect.
    using AreaProvider = std::function<std::optional<ScreenRect>(const GameObject& stick)>;
    void SetAreaProvider(AreaProvider provider) { areaProvider = std::move(provider); }
    std::optional<ScreenRect> AreaOf(const GameObject& stick) const;

    // Interactive play (a person at the keys): a gamepad disconnect then pauses the
    // simulation until a key or button is pressed. Off for scripted and replayed runs.
    void SetInteractive(bool value) { interactive = value; }
    bool IsInteractive() const { return interactive; }
    // A bot of the game drives the sticks (--autoplay); game code asks before it plays.
    void SetAutoplay(bool value) { autoplay = value; }
    bool IsAutoplay() const { return autoplay; }
    bool WaitingForGamepadResume() const { return gamepadPause; }

    // Scripted input: its steps are fed at their frames. A stick a step has set takes no other
    // value for the rest of the run (FeedStick included: the bot's sticks give way to it).
    void SetScript(std::unique_ptr<InputScript> script);
    // Records every applied event and frame delta from now on; Save writes the file.
    void StartRecording(std::unique_ptr<InputRecording> header);
    InputRecording* recording() { return source.recording(); }
    // Writes the recording (if any) to its path; false and one error line on failure.
    bool SaveRecording(const std::string& path) { return source.SaveRecording(path); }
    // Plays a recording back: its events replace live input, frame by frame.
    void StartReplay(std::unique_ptr<InputRecording> recording);
    bool IsReplaying() const { return source.IsReplaying(); }
    // The recorded delta of the frame that comes next, while the replay has frames left.
    std::optional<float> ReplayDelta() const { return source.ReplayDelta(); }
    bool ReplayFinished() const { return source.ReplayFinished(); }

    // The input step of one frame (the Input hook calls it).
    void BeginFrame();

  private:
    struct ClickEntry {
        int id;
        ClickHandler handler;
    };
    struct PadState {
        float axes[6] = {};
    };

    void Apply(const InputEvent& event);
    void NoteDevice(const InputEvent& event);
    void KeyChanged(KeyCode key, bool down);
    void RefreshPad(int id);

    Engine& owner;
    int hookId = 0;
    std::unique_ptr<SdlInputBridge> bridge;
    InputFrameSource source;
    std::vector<InputEvent> frameEvents;  // the events BeginFrame applies, kept for their room

    KeyState keys;
    InputActionMap actionMap;
    PointerRouter pointerRouter;
    Vec2 mouse{0.0f};
    Vec2 mouseMotion{0.0f};
    std::vector<ClickEntry> clickHandlers;
    int nextClickId = 1;
    float deadZone = kGamepadDeadZone;
    StickStyle style;
    std::map<int, PadState> padStates;
    std::vector<Gamepad> pads;
    ScriptedStick scripted[2];
    bool scriptedSet[2] = {false, false};
    AreaProvider areaProvider;
    bool interactive = true;
    bool autoplay = false;
    bool gamepadPause = false;
    InputDevice lastDevice = InputDevice::KeyboardMouse;
};

}  // namespace engine
