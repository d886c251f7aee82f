/*
 * Connects the replay, script, autoplay and record options to the engine's Input, which holds the
 * state between calls; nothing is kept here. The replay is loaded first, since its seed and scene
 * may decide how the run starts, and Attach then hands it over to Input. The frame delta and the
 * end of the replay are asked of Input during the run, and Finish saves what was recorded.
 */
#include "platform/app/InputSetup.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputScript.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"

namespace engine {

std::unique_ptr<InputRecording> InputSetup::LoadReplay(const AppOptions& options) {
    if (options.replay.empty()) {
        return nullptr;
    }
    return std::make_unique<InputRecording>(InputRecording::Load(options.replay));
}

std::uint64_t InputSetup::ReplaySeed(const InputRecording& replay) {
    return replay.seed;
}

const std::string& InputSetup::ReplayScene(const InputRecording& replay) {
    return replay.scene;
}

void InputSetup::Attach(Engine& engine, const AppOptions& options,
                        std::unique_ptr<InputRecording> replay, std::uint64_t seed,
                        const std::string& scene) {
    Input& input = Input::Of(engine);
    // Interactive only when no script, replay or bot drives the game; recording alone leaves it
    // on.
    input.SetInteractive(options.inputScript.empty() && options.replay.empty() &&
                         !options.autoplay);
    input.SetAutoplay(options.autoplay);
    if (!options.inputScript.empty()) {
        input.SetScript(std::make_unique<InputScript>(InputScript::Load(options.inputScript)));
    }
    Screen& screen = Screen::Of(engine);
    if (replay != nullptr) {
        // Pointer positions land alike on any screen; headless, the screen also takes the
        // recorded size, so what the sticks work out from them is the same to the bit.
        if (!WindowEvents::Of(engine).HasWindow() && replay->screenWidth > 0 &&
            replay->screenHeight > 0 && !options.width) {
            // An explicit --resolution wins over the recorded size, and a recording without a
            // positive size changes nothing.
            screen.SetWindowSize(replay->screenWidth, replay->screenHeight, false);
        }
        // Logged before the hand-over, because the move below leaves `replay` null.
        Log::Info("nightfall: replaying " + options.replay + " (" +
                  std::to_string(replay->frames.size()) + " frames)");
        input.StartReplay(std::move(replay));
    }
    if (!options.record.empty()) {
        // The seed and scene stored here are what ReplaySeed and ReplayScene later give back.
        auto header = std::make_unique<InputRecording>();
        header->seed = seed;
        header->scene = scene;
        header->screenWidth = screen.width();
        header->screenHeight = screen.height();
        input.StartRecording(std::move(header));
    }
}

float InputSetup::FrameDelta(Engine& engine, float dt) {
    if (auto* input = engine.FindExtension<Input>()) {
        // Tests whether a delta exists, not its value, so a recorded delta of 0 is still used.
        if (auto recorded = input->ReplayDelta()) {
            return *recorded;
        }
    }
    return dt;
}

bool InputSetup::ReplayDone(Engine& engine) {
    const auto* input = engine.FindExtension<Input>();
    return input != nullptr && input->ReplayFinished();
}

void InputSetup::Finish(Engine& engine, const AppOptions& options) {
    if (options.record.empty()) {
        return;
    }
    // The frame count is reported only when the save succeeds.
    if (Input::Of(engine).SaveRecording(options.record)) {
        Log::Info("nightfall: recorded " +
                  std::to_string(Input::Of(engine).recording()->frames.size()) + " frames to " +
                  options.record);
    }
}

}  // namespace engine
