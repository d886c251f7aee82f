#pragma once
// Scripted input: a JSON array of steps in frame order, each
//     {"frame": F, "move": [x, y], "aim": [x, y], "aimHeld": true, "keyDown": "Space",
//      "keyUp": "Space", "click": "ObjectName"}
// with any of the keys after "frame". Stick values hold until a later step changes them;
// the aim stick's holding flag follows "aim" (held while non-zero) unless "aimHeld" is given.
// Frame 0 is the first frame of the run.

#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

class InputScript {
  public:
    struct Step {
        int frame = 0;
        std::vector<InputEvent> events;
    };

    // Throws std::runtime_error naming the file and the step on a malformed script.
    static InputScript Load(const std::string& path);
    static InputScript Parse(const std::string& text, const std::string& fileName);

    // Appends the events of every step due by `frame` not fed yet.
    void Collect(int frame, std::vector<InputEvent>& out);
    const std::vector<Step>& steps() const { return stepList; }

  private:
    std::vector<Step> stepList;
    std::size_t next = 0;
};

}  // namespace engine
