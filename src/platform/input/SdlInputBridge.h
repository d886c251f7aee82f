#pragma once
// Turns the window's SDL events (keys, mouse, fingers, game controllers) into InputEvents
// for Input, and opens game controllers as they are plugged in. Dormant without a window.

#include <cstdint>
#include <map>

namespace engine {

class Engine;
class Input;

class SdlInputBridge {
  public:
    SdlInputBridge(Engine& engine, Input& input);
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

  private:
    bool Handle(const void* sdlEvent);
    int FingerId(std::int64_t sdlFinger, bool create);

    Engine& engine;
    Input& input;
    int listenerId = 0;
    bool controllersReady = false;
    std::map<std::int32_t, void*> controllers;  // instance id -> SDL_GameController
    std::map<std::int64_t, int> fingers;
    int nextFinger = 0;
};

}  // namespace engine
