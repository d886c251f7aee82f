#include "platform/input/InputRecording.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kFormat = "nightfall-input-recording";
constexpr int kVersion = 1;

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

InputEvent EventFromJson(const Json& j) {
    InputEvent e;
    const std::string type = j.at("type").get<std::string>();
    bool known = false;
    for (const auto& [value, name] : kTypeNames) {
        if (type == name) {
            e.type = value;
            known = true;
        }
    }
    if (!known) {
        throw std::runtime_error("unknown event type \"" + type + "\"");
    }
    e.code = j.value("code", 0);
    e.index = j.value("index", 0);
    if (auto v = j.find("value"); v != j.end()) {
        e.value = Vec2(static_cast<float>(v->at(0).get<double>()),
                       static_cast<float>(v->at(1).get<double>()));
    }
    e.flag = j.value("flag", false);
    e.name = j.value("name", std::string());
    return e;
}

}  // namespace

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
    try {
        const Json doc = Json::parse(text);
        if (!doc.is_object() || doc.value("format", std::string()) != kFormat) {
            throw std::runtime_error("not an input recording");
        }
        // Read as JSON first: a version of the wrong type is still an unsupported version,
        // not a type error of the reader.
        const auto version = doc.find("version");
        if (version == doc.end()) {
            throw std::runtime_error("no recording version (this build reads version " +
                                     std::to_string(kVersion) + ")");
        }
        if (*version != kVersion) {
            throw std::runtime_error("unsupported recording version " + version->dump() +
                                     " (this build reads version " + std::to_string(kVersion) +
                                     ")");
        }
        InputRecording r;
        r.seed = std::stoull(doc.at("seed").get<std::string>());
        r.scene = doc.at("scene").get<std::string>();
        r.screenWidth = doc.at("screen").at(0).get<int>();
        r.screenHeight = doc.at("screen").at(1).get<int>();
        for (const Json& f : doc.at("frames")) {
            Frame frame;
            frame.dt = static_cast<float>(f.at("dt").get<double>());
            if (auto events = f.find("events"); events != f.end()) {
                for (const Json& e : *events) {
                    frame.events.push_back(EventFromJson(e));
                }
            }
            r.frames.push_back(std::move(frame));
        }
        return r;
    } catch (const std::exception& e) {
        throw std::runtime_error(fileName + ": bad recording: " + e.what());
    }
}

std::string InputRecording::ToJson() const {
    // One frame per line keeps recordings readable and diffable.
    std::string out =
        "{\"format\": \"" + std::string(kFormat) + "\", \"version\": " + std::to_string(kVersion) +
        ", \"seed\": " + Json(std::to_string(seed)).dump() + ", \"scene\": " + Json(scene).dump() +
        ", \"screen\": [" + std::to_string(screenWidth) + ", " + std::to_string(screenHeight) +
        "],\n \"frames\": [";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Json f = Json::object();
        f["dt"] = static_cast<double>(frames[i].dt);
        if (!frames[i].events.empty()) {
            Json events = Json::array();
            for (const InputEvent& e : frames[i].events) {
                events.push_back(EventToJson(e));
            }
            f["events"] = std::move(events);
        }
        out += (i == 0 ? "\n  " : ",\n  ") + f.dump();
    }
    out += "\n]}\n";
    return out;
}

void InputRecording::Save(const std::string& path) const {
    std::string error;
    if (!AtomicFile::Write(path, ToJson(), error)) {
        throw std::runtime_error(path + ": cannot write the recording");
    }
}

}  // namespace engine
