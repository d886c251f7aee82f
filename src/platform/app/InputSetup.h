#pragma once
// The run's input options: --input-script, --record FILE and --replay FILE. A replay brings
// its own seed and scene (unless --seed / --scene are given) and the delta of every frame,
// so a replayed run repeats the recorded one frame for frame; it ends with the recording.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/CommandLine.h"

namespace engine {

class Engine;
class InputRecording;

class InputSetup {
  public:
    // Reads the --replay file (nullptr without one). Throws std::runtime_error naming it.
    static std::unique_ptr<InputRecording> LoadReplay(const AppOptions& options);
    // The seed and scene a replay starts from, where the command line leaves them open.
    static std::uint64_t ReplaySeed(const InputRecording& replay);
    static const std::string& ReplayScene(const InputRecording& replay);
    // Hands the script, the recorder and the replay to the engine's input; call after the
    // window is attached and before the first scene loads. Throws std::runtime_error on a
    // bad input script.
    static void Attach(Engine& engine, const AppOptions& options,
                       std::unique_ptr<InputRecording> replay, std::uint64_t seed,
                       const std::string& scene);
    // The delta of the next frame: the recorded one while a replay lasts, else `dt`.
    static float FrameDelta(Engine& engine, float dt);
    // A replay has played its last frame.
    static bool ReplayDone(Engine& engine);
    // Writes the --record file at the end of the run.
    static void Finish(Engine& engine, const AppOptions& options);
};

}  // namespace engine
