#pragma once
// A recorded session: the seed and scene it started from, the screen size it was played on,
// and for every frame its delta and the input events applied in it, pointer positions in
// reference points (Screen.h), so it replays on a screen of any size. Replaying it with the
// same build gives the same run. Stored as JSON; a recording of another version is refused
// (version 1 held screen points).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

class InputRecording {
  public:
    struct Frame {
        float dt = 0.0f;
        std::vector<InputEvent> events;
    };

    std::uint64_t seed = 0;
    std::string scene;
    // The screen's size in pixels when the recording started (0: unknown). A headless replay
    // takes it, so that what is worked out from pointer positions (a stick's drag) matches
    // the recorded run to the bit.
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Frame> frames;
    // Next frame to replay.
    std::size_t cursor = 0;

    // Throws std::runtime_error naming the file on a missing or malformed recording.
    static InputRecording Load(const std::string& path);
    static InputRecording Parse(const std::string& text, const std::string& fileName);
    // Written to a temporary file first and renamed, so a crash never leaves half a file.
    // Throws std::runtime_error naming the path when it cannot be written.
    void Save(const std::string& path) const;
    std::string ToJson() const;
};

}  // namespace engine
