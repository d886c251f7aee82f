/*
 * Turns a JSON list of timed steps into input events and hands them out as the run reaches their
 * frames. The whole script is checked and converted up front, so a bad step throws at load time
 * and not in the middle of a run. Within a step the events come in a fixed order, sticks first,
 * then key presses, key releases and the click, whatever order the keys have in the file. Collect
 * moves a single cursor forward through the steps, which works because parsing refuses frames that
 * go backwards.
 */
#include "platform/input/InputScript.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFieldReader.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Converts one step at a time. It keeps just the file name for messages; the frame of the step
// before is passed in by InputScript::Parse.
class ScriptParser {
  public:
    explicit ScriptParser(std::string fileName) : file(std::move(fileName)) {}

    // The step is its zero-based position in the array, not its frame number.
    [[noreturn]] void Fail(std::size_t step, const std::string& why) const {
        throw std::runtime_error(file + ": step " + std::to_string(step) + ": " + why);
    }

    // Each component is limited on its own, so [1, 1] passes although it is longer than 1. The key
    // serves the error message alone.
    Vec2 Direction(std::size_t step, const Json& value, const char* key) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
            !value[1].is_number()) {
            Fail(step, std::string("\"") + key + "\" must be an array of 2 numbers");
        }
        // Checked as doubles: a value outside a float's range may not be converted.
        const double x = value[0].get<double>();
        const double y = value[1].get<double>();
        if (!(x >= -1.0 && x <= 1.0 && y >= -1.0 && y <= 1.0)) {
            Fail(step, std::string("\"") + key + "\" must lie within [-1, 1]");
        }
        return Vec2(static_cast<float>(x), static_cast<float>(y));
    }

    // A single name is treated as a list of one, and an empty list adds no events. Names are
    // resolved to key codes here, so a misspelt key stops the load. The events keep the order of
    // the list.
    void Keys(std::size_t step, const Json& value, const char* key, InputEventType type,
              std::vector<InputEvent>& out) const {
        std::vector<Json> names;
        if (value.is_array()) {
            names.assign(value.begin(), value.end());
        } else {
            names.push_back(value);
        }
        for (const Json& name : names) {
            if (!name.is_string()) {
                Fail(step, std::string("\"") + key + "\" must be a key name or a list of them");
            }
            const auto code = KeyFromName(name.get<std::string>());
            if (!code) {
                Fail(step, "unknown key name \"" + name.get<std::string>() + "\"");
            }
            InputEvent e;
            e.type = type;
            e.code = static_cast<std::int32_t>(*code);
            out.push_back(e);
        }
    }

    InputScript::Step ParseStep(std::size_t index, const Json& value, int previousFrame) const {
        if (!value.is_object()) {
            Fail(index, "expected an object");
        }
        static const char* kKeys[] = {"frame",   "move",  "aim",  "aimHeld",
                                      "keyDown", "keyUp", "click"};
        // Refusing unknown keys reports a slip such as "keydown", which would otherwise leave the
        // step without its key press. A new step key has to be added to kKeys as well as read
        // below.
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool known = false;
            for (const char* k : kKeys) {
                known = known || it.key() == k;
            }
            if (!known) {
                Fail(index, "unknown key \"" + it.key() + "\"");
            }
        }
        InputScript::Step step;
        const auto frame = value.find("frame");
        // A missing frame and one that is not an integer both end up empty and share one message.
        // The range is tested on the 64-bit value, since narrowing first could turn 4294967296
        // into frame 0.
        const std::optional<std::int64_t> frameNumber =
            frame == value.end() ? std::nullopt : JsonFieldReader::Integer(*frame);
        if (!frameNumber || *frameNumber < 0 || *frameNumber > std::numeric_limits<int>::max()) {
            Fail(index, "\"frame\" must be a non-negative integer");
        }
        step.frame = static_cast<int>(*frameNumber);
        // Equal frames are allowed: 5 after 5 passes, 4 after 5 throws.
        if (step.frame < previousFrame) {
            Fail(index, "frame " + std::to_string(step.frame) + " comes after frame " +
                            std::to_string(previousFrame) + "; steps must be in frame order");
        }
        if (auto move = value.find("move"); move != value.end()) {
            InputEvent e;
            e.type = InputEventType::StickDirection;
            e.code = static_cast<std::int32_t>(JoystickRole::Move);
            e.value = Direction(index, *move, "move");
            step.events.push_back(e);
            // The same event is reused for the holding flag. The flag has to be taken from the
            // direction before the direction is cleared, so "move": [0, 0] centres the stick and
            // releases it.
            e.type = InputEventType::StickHeld;
            e.flag = e.value != Vec2(0.0f);
            e.value = Vec2(0.0f);
            step.events.push_back(e);
        }
        const auto aim = value.find("aim");
        if (aim != value.end()) {
            InputEvent e;
            e.type = InputEventType::StickDirection;
            e.code = static_cast<std::int32_t>(JoystickRole::Aim);
            e.value = Direction(index, *aim, "aim");
            step.events.push_back(e);
        }
        // An explicit flag wins over the one derived from "aim": [1, 0] with "aimHeld": false
        // points the stick without holding it. Given without "aim", it emits no direction event,
        // so the earlier direction stands.
        if (auto held = value.find("aimHeld"); held != value.end()) {
            if (!held->is_boolean()) {
                Fail(index, "\"aimHeld\" must be true or false");
            }
            InputEvent e;
            e.type = InputEventType::StickHeld;
            e.code = static_cast<std::int32_t>(JoystickRole::Aim);
            e.flag = held->get<bool>();
            step.events.push_back(e);
        } else if (aim != value.end()) {
            InputEvent e;
            e.type = InputEventType::StickHeld;
            e.code = static_cast<std::int32_t>(JoystickRole::Aim);
            // back() is the aim direction pushed just above. An event added between the two would
            // make this read the wrong value.
            e.flag = step.events.back().value != Vec2(0.0f);
            step.events.push_back(e);
        }
        // Presses go in before releases, so a step naming the same key in both yields a press
        // followed by a release.
        if (auto down = value.find("keyDown"); down != value.end()) {
            Keys(index, *down, "keyDown", InputEventType::KeyDown, step.events);
        }
        if (auto up = value.find("keyUp"); up != value.end()) {
            Keys(index, *up, "keyUp", InputEventType::KeyUp, step.events);
        }
        if (auto click = value.find("click"); click != value.end()) {
            if (!click->is_string() || click->get<std::string>().empty()) {
                Fail(index, "\"click\" must be an object name");
            }
            InputEvent e;
            e.type = InputEventType::Click;
            e.name = click->get<std::string>();
            step.events.push_back(e);
        }
        return step;
    }

    std::string file;
};

}  // namespace

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot read the input script");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    const Json doc = JsonFieldReader::Parse(fileName, text);
    if (!doc.is_array()) {
        throw std::runtime_error(fileName + ": expected a JSON array of steps");
    }
    ScriptParser parser(fileName);
    InputScript script;
    // Starting at 0 lets the first step use any valid frame.
    int previous = 0;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        script.stepList.push_back(parser.ParseStep(i, doc[i], previous));
        previous = script.stepList.back().frame;
    }
    return script;
}

// Steps from frames that were passed over are still delivered, because the test is "due by" and
// not "equal to". With steps at 1, 3 and 5, a first call with frame 3 appends the first two and
// leaves the cursor on the third. Events are added behind what the caller already has in the list,
// and the cursor does not go back, so a step is fed once.
void InputScript::Collect(int frame, std::vector<InputEvent>& out) {
    while (next < stepList.size() && stepList[next].frame <= frame) {
        const Step& step = stepList[next++];
        out.insert(out.end(), step.events.begin(), step.events.end());
    }
}

}  // namespace engine
