/*
 * Converts input recordings to and from JSON text and reads or writes them as files. Load reads a
 * file and hands its text to Parse, where RecordingParser checks format and version before it
 * touches the other fields; Save writes what ToJson produces. Both directions share the type name
 * table and the same field defaults, so a change to the layout has to be made on both sides.
 * Failures in opening, checking or writing a recording reach the caller as exceptions.
 */
#include "platform/input/InputRecording.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/JsonFieldReader.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// ToJson writes this marker and Parse compares against it, so changing it makes existing
// recordings unreadable.
constexpr const char* kFormat = "nightfall-input-recording";
// Version 2: pointer positions in reference points (version 1 held screen points of a
// screen size that the render resolution no longer had once the game scene started).
constexpr int kVersion = 2;

// Used in both directions: EventToJson looks up the name, Event the type. The strings are part of
// the file format. A new event type needs an entry here, or it would be written without a "type"
// and be refused on loading.
constexpr std::pair<InputEventType, const char*> kTypeNames[] = {
    {InputEventType::KeyDown, "keyDown"},
    {InputEventType::KeyUp, "keyUp"},
    {InputEventType::MouseMove, "mouseMove"},
    {InputEventType::TouchDown, "touchDown"},
    {InputEventType::TouchMove, "touchMove"},
    {InputEventType::TouchUp, "touchUp"},
    {InputEventType::GamepadAdded, "gamepadAdded"},
    {InputEventType::GamepadRemoved, "gamepadRemoved"},
    {InputEventType::GamepadAxis, "gamepadAxis"},
    {InputEventType::StickDirection, "stick"},
    {InputEventType::StickHeld, "stickHeld"},
    {InputEventType::Click, "click"},
};

// Fields at their default are left out to keep recordings small, and Event puts the same defaults
// back. A touchUp of finger 0 at the origin is written with its type alone and reads back equal.
Json EventToJson(const InputEvent& e) {
    Json j = Json::object();
    for (const auto& [type, name] : kTypeNames) {
        if (type == e.type) {
            j["type"] = name;
        }
    }
    if (e.code != 0) {
        j["code"] = e.code;
    }
    if (e.index != 0) {
        j["index"] = e.index;
    }
    if (e.value != Vec2(0.0f)) {
        // Doubles print with enough digits to give back the same floats.
        j["value"] = {static_cast<double>(e.value.x), static_cast<double>(e.value.y)};
    }
    if (e.flag) {
        j["flag"] = true;
    }
    if (!e.name.empty()) {
        j["name"] = e.name;
    }
    return j;
}

// Reads a recording's values through the shared JSON reader, so each fault is one line naming
// the file and the value's JSON path, and no number is converted outside its type's range.
class RecordingParser {
  public:
    explicit RecordingParser(const std::string& fileName) : reader(nullptr, fileName, {}) {}

    // The code after each Fail call counts on it not returning. The format and version come first,
    // so a foreign or outdated file is reported as such and not as a missing field.
    InputRecording Parse(const std::string& text) const {
        const Json doc = JsonFieldReader::Parse(reader.fileName(), text);
        // A missing "format" falls back to an empty string, which can't match the marker, so it
        // gets the same message as a wrong one.
        if (!doc.is_object() || Optional<std::string>("/format", doc, "format", "") != kFormat) {
            reader.Fail("/format", "not an input recording");
        }
        // A version of the wrong type is still an unsupported version, not a type error.
        const auto version = doc.find("version");
        if (version == doc.end()) {
            reader.Fail("/version", "no recording version (this build reads version " +
                                        std::to_string(kVersion) + ")");
        }
        // The integer test also turns away 2.0 and the string "2"; dump shows the value as it
        // stands in the file, quotes included.
        if (!version->is_number_integer() || *version != kVersion) {
            reader.Fail("/version", "unsupported recording version " + version->dump() +
                                        " (this build reads version " + std::to_string(kVersion) +
                                        ")");
        }
        InputRecording r;
        r.seed = Seed(Required("", doc, "seed"));
        r.scene = reader.Get<std::string>("/scene", Required("", doc, "scene"));
        const Json& screen = Required("", doc, "screen");
        if (!screen.is_array() || screen.size() != 2) {
            reader.Fail("/screen", "expected [width, height]");
        }
        r.screenWidth = reader.Get<int>("/screen/0", screen[0], {.min = 0});
        r.screenHeight = reader.Get<int>("/screen/1", screen[1], {.min = 0});
        const Json& frames = Required("", doc, "frames");
        if (!frames.is_array()) {
            reader.Fail("/frames", "expected an array");
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const std::string path = "/frames/" + std::to_string(i);
            const Json& f = frames[i];
            if (!f.is_object()) {
                reader.Fail(path, "expected an object");
            }
            InputRecording::Frame frame;
            frame.dt = reader.Get<float>(path + "/dt", Required(path, f, "dt"), {.min = 0});
            // A frame without "events" is valid, since ToJson omits the list when it is empty. The
            // frame is still kept, because its dt drives the replay's timing.
            if (auto events = f.find("events"); events != f.end()) {
                if (!events->is_array()) {
                    reader.Fail(path + "/events", "expected an array");
                }
                for (std::size_t k = 0; k < events->size(); ++k) {
                    frame.events.push_back(
                        Event(path + "/events/" + std::to_string(k), (*events)[k]));
                }
            }
            r.frames.push_back(std::move(frame));
        }
        return r;
    }

  private:
    // Takes the path of the enclosing object and appends the key for the error, whereas Optional
    // expects the full path of the value. The returned reference points into the parsed document,
    // which must outlive it.
    const Json& Required(const std::string& path, const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) {
            reader.Fail(path + "/" + key, "missing");
        }
        return *it;
    }

    // Only an absent key gives the fallback; a present value still goes through the reader as a T.
    // T normally follows from the fallback's type, hence the explicit std::string where the
    // fallback is a literal.
    template <class T>
    T Optional(const std::string& path, const Json& object, const char* key, T fallback) const {
        auto it = object.find(key);
        return it == object.end() ? fallback : reader.Get<T>(path, *it);
    }

    // The seed is kept as a decimal string: JSON numbers do not hold every 64-bit value.
    std::uint64_t Seed(const Json& value) const {
        const std::string text = reader.Get<std::string>("/seed", value);
        std::uint64_t seed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // The conversion stops at the first character that isn't a digit, so the end must be
        // compared too: "12x" would otherwise pass as 12. 18446744073709551615 is accepted, and
        // one more is an overflow error.
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            reader.Fail("/seed", "expected a 64-bit unsigned number in a string");
        }
        return seed;
    }

    // Starts from a default event and requires only a known type. Which fields matter for that
    // type is not checked here.
    InputEvent Event(const std::string& path, const Json& j) const {
        if (!j.is_object()) {
            reader.Fail(path, "expected an object");
        }
        InputEvent e;
        const std::string type = reader.Get<std::string>(path + "/type", Required(path, j, "type"));
        bool known = false;
        for (const auto& [value, name] : kTypeNames) {
            if (type == name) {
                e.type = value;
                known = true;
            }
        }
        if (!known) {
            reader.Fail(path + "/type", "unknown event type \"" + type + "\"");
        }
        e.code = Optional(path + "/code", j, "code", 0);
        e.index = Optional(path + "/index", j, "index", 0);
        e.value = Optional(path + "/value", j, "value", Vec2(0.0f));
        e.flag = Optional(path + "/flag", j, "flag", false);
        e.name = Optional(path + "/name", j, "name", std::string());
        return e;
    }

    JsonFieldReader reader;
};

}  // namespace

// Binary mode hands the bytes over unchanged on every platform. The path doubles as the file name
// in parse errors.
InputRecording InputRecording::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot read the recording");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

InputRecording InputRecording::Parse(const std::string& text, const std::string& fileName) {
    return RecordingParser(fileName).Parse(text);
}

// The header is assembled by hand to control the line breaks, but the scene goes through Json so
// that quotes and backslashes in it are escaped. The seed becomes a quoted string, as Seed
// expects.
std::string InputRecording::ToJson() const {
    // One frame per line keeps recordings readable and diffable.
    std::string out =
        "{\"format\": \"" + std::string(kFormat) + "\", \"version\": " + std::to_string(kVersion) +
        ", \"seed\": " + Json(std::to_string(seed)).dump() + ", \"scene\": " + Json(scene).dump() +
        ", \"screen\": [" + std::to_string(screenWidth) + ", " + std::to_string(screenHeight) +
        "],\n \"frames\": [";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Json f = Json::object();
        // Widening a float to double is exact, and the printed double reads back as the same
        // value, so a replay gets the very delta that was recorded.
        f["dt"] = static_cast<double>(frames[i].dt);
        if (!frames[i].events.empty()) {
            Json events = Json::array();
            for (const InputEvent& e : frames[i].events) {
                events.push_back(EventToJson(e));
            }
            f["events"] = std::move(events);
        }
        // The comma goes before each frame except the first, because JSON allows none after the
        // last element.
        out += (i == 0 ? "\n  " : ",\n  ") + f.dump();
    }
    out += "\n]}\n";
    return out;
}

// Turns a failed write into an exception, which InputFrameSource::SaveRecording catches, logs and
// reports as false.
void InputRecording::Save(const std::string& path) const {
    std::string error;
    if (!AtomicFile::Write(path, ToJson(), error)) {
        throw std::runtime_error(path + ": cannot write the recording");
    }
}

}  // namespace engine
