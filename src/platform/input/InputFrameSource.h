#pragma once
// Where each frame's input events come from: the queue of live events (devices, tests, the
// autoplay bot) with an input script's steps for that frame after them, or, while a replay
// runs, the replay's recorded frame in place of both (live events are then refused). What a
// frame takes is recorded, with the frame's delta, while a recording runs. A stick a script
// step has set is the script's for the rest of the run: queued events for it are dropped
// before they are recorded.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

class InputRecording;
class InputScript;

class InputFrameSource {
  public:
    InputFrameSource();
    ~InputFrameSource();
    InputFrameSource(const InputFrameSource&) = delete;
    InputFrameSource& operator=(const InputFrameSource&) = delete;

    // Queues a live event for the next frame; false (dropped) while a replay runs.
    bool Queue(const InputEvent& event);
    // Fills `events` with frame `frame`'s events (the queue is left empty) and records them
    // with `dt` (seconds). `events` keeps its room from frame to frame.
    void Take(int frame, float dt, std::vector<InputEvent>& events);

    void SetScript(std::unique_ptr<InputScript> script);
    void StartRecording(std::unique_ptr<InputRecording> header);
    InputRecording* recording() { return recorder.get(); }
    // Writes the recording (if any) to its path; false and one error line on failure.
    bool SaveRecording(const std::string& path);
    // Drops what is queued; from the next frame on the recording's frames are played.
    void StartReplay(std::unique_ptr<InputRecording> recording);
    bool IsReplaying() const { return replay != nullptr; }
    std::optional<float> ReplayDelta() const;
    bool ReplayFinished() const;

  private:
    std::vector<InputEvent> queue;
    std::unique_ptr<InputScript> script;
    bool scriptOwns[2] = {false, false};  // the script has set this stick
    std::unique_ptr<InputRecording> recorder;
    std::unique_ptr<InputRecording> replay;
};

}  // namespace engine
