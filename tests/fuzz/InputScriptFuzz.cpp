// Input scripts: any text gives a script or one std::runtime_error naming the file; a
// script's steps all come out when collected.

#include <limits>
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::InputScript script = engine::InputScript::Parse(nffuzz::Text(data, size), "f.json");
        std::vector<engine::InputEvent> events;
        script.Collect(std::numeric_limits<int>::max(), events);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
