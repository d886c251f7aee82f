// Replays: any text gives a recording or one std::runtime_error naming the file; a recording
// that loads writes out as text that loads back to the same recording.

#include <cstdlib>
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "platform/input/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputRecording recording;
    try {
        recording = engine::InputRecording::Parse(nffuzz::Text(data, size), "f.json");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const engine::InputRecording back = engine::InputRecording::Parse(recording.ToJson(), "f.json");
    bool same = back.seed == recording.seed && back.scene == recording.scene &&
                back.screenWidth == recording.screenWidth &&
                back.screenHeight == recording.screenHeight &&
                back.frames.size() == recording.frames.size();
    for (std::size_t i = 0; same && i < back.frames.size(); ++i) {
        same = back.frames[i].dt == recording.frames[i].dt &&
               back.frames[i].events == recording.frames[i].events;
    }
    if (!same) {
        std::abort();  // a recording that does not survive its own text
    }
    return 0;
}
