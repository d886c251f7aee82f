#include "platform/input/SdlInputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"

namespace engine {

SdlInputBridge::SdlInputBridge(Engine& owner, Input& target) : engine(owner), input(target) {
    // The lambda captures this, so the listener must be removed before the bridge dies; listenerId
    // is kept for that.
    listenerId = WindowEvents::Of(engine).AddListener(
        [this](const SDL_Event& event) { return Handle(&event); }, 0);
}

SdlInputBridge::~SdlInputBridge() {
    // Looked up and tested for null, because WindowEvents may no longer exist when the bridge is
    // destroyed.
    if (auto* events = engine.FindExtension<WindowEvents>()) {
        events->RemoveListener(listenerId);
    }
    // The map holds the open handles as void pointers, so they are closed by hand here, before the
    // subsystem they belong to is shut down.
    for (auto& [id, controller] : controllers) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    }
    if (controllersReady) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

// Maps SDL's 64-bit finger ids to small numbers that count up from 0 and are not reused by this
// bridge. If fingers 0 and 1 are down and finger 0 lifts and lands again, it becomes 2. An unknown
// finger with create false gives -2, which Handle takes as a sign to drop the event.
int SdlInputBridge::FingerId(std::int64_t sdlFinger, bool create) {
    if (auto it = fingers.find(sdlFinger); it != fingers.end()) {
        return it->second;
    }
    if (!create) {
        return -2;
    }
    const int id = nextFinger++;
    fingers[sdlFinger] = id;
    return id;
}

bool SdlInputBridge::Handle(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    if (!controllersReady) {
        // Only a window delivers events; pads plugged in already arrive as "added" events.
        controllersReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersReady) {
            Log::Info(std::string("input: no gamepad support (") + SDL_GetError() + ")");
            controllersReady = true;  // do not retry every event; nothing to quit either
        }
    }
    const Screen& screen = Screen::Of(engine);
    InputEvent e;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat != 0) {
                return false;
            }
            const KeyCode key = KeyFromSdlKeycode(event.key.keysym.sym);
            if (key == KeyCode::None) {
                return false;
            }
            e.type = event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            e.code = static_cast<std::int32_t>(key);
            return input.Feed(e);
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;  // fingers arrive as finger events
            }
            e.type = InputEventType::MouseMove;
            e.value = screen.ToReferencePoint(screen.WindowToScreenPoint(
                Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
            return input.Feed(e);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            static constexpr int kButtonIndex[] = {-1, 0, 2, 1, 3, 4};  // SDL order: L, M, R
            if (event.button.button < 1 || event.button.button > 5) {
                return false;
            }
            InputEvent move;
            move.type = InputEventType::MouseMove;
            move.value = screen.ToReferencePoint(screen.WindowToScreenPoint(
                Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            input.Feed(move);
            e.type =
                event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            e.code = static_cast<std::int32_t>(MouseButtonKey(kButtonIndex[event.button.button]));
            return input.Feed(e);
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int finger = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (finger < 0) {
                return false;
            }
            // Finger coordinates are fractions of the window, y down.
            const Vec2 windowPixel(event.tfinger.x * static_cast<float>(screen.windowWidth()),
                                   event.tfinger.y * static_cast<float>(screen.windowHeight()));
            e.type = event.type == SDL_FINGERDOWN     ? InputEventType::TouchDown
                     : event.type == SDL_FINGERMOTION ? InputEventType::TouchMove
                                                      : InputEventType::TouchUp;
            e.code = finger;
            e.value = screen.ToReferencePoint(screen.WindowToScreenPoint(windowPixel));
            if (event.type == SDL_FINGERUP) {
                fingers.erase(event.tfinger.fingerId);
            }
            return input.Feed(e);
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller == nullptr) {
                return false;
            }
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (controllers.count(id) > 0) {
                SDL_GameControllerClose(controller);
                return false;
            }
            controllers[id] = controller;
            Log::Info(std::string("input: gamepad connected: ") +
                      (SDL_GameControllerName(controller) != nullptr
                           ? SDL_GameControllerName(controller)
                           : "unnamed"));
            e.type = InputEventType::GamepadAdded;
            e.code = id;
            return input.Feed(e);
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers.find(event.cdevice.which);
            if (it == controllers.end()) {
                return false;
            }
            SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
            controllers.erase(it);
            e.type = InputEventType::GamepadRemoved;
            e.code = event.cdevice.which;
            return input.Feed(e);
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) {
                return false;
            }
            e.type = InputEventType::GamepadAxis;
            e.code = event.caxis.which;
            e.index = event.caxis.axis;
            e.value.x = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            return input.Feed(e);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            e.type = event.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::KeyDown
                                                            : InputEventType::KeyUp;
            e.code = static_cast<std::int32_t>(GamepadButtonKey(event.cbutton.button));
            return input.Feed(e);
        default:
            return false;
    }
}

}  // namespace engine
