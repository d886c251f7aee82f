#include "platform/core/ProjectSettings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFieldReader.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {
constexpr const char* kFile = "ProjectSettings.json";
}

ProjectSettings::ProjectSettings() {
    tagList = {"Untagged", "MainCamera"};
    layerNames.assign(kMaxLayers, "");
    layerNames[0] = "Default";
    std::fill(std::begin(collisionMatrix), std::end(collisionMatrix), 0xFFFFFFFFu);
}

void ProjectSettings::Load(Resources& resources) {
    const auto text = resources.LoadText("ProjectSettings");
    if (!text) {
        return;  // defaults: Untagged, MainCamera, Default
    }
    const nlohmann::json doc = JsonFieldReader::Parse(kFile, *text);
    const JsonFieldReader reader(nullptr, kFile, {});
    auto fail = [&](const std::string& where, const std::string& why) { reader.Fail(where, why); };
    if (!doc.is_object()) {
        fail("/", "expected an object");
    }
    if (doc.contains("firstScene")) {
        if (!doc["firstScene"].is_string()) {
            fail("/firstScene", "expected a scene name");
        }
        firstSceneName = doc["firstScene"].get<std::string>();
    }
    if (doc.contains("crashReportAppId")) {
        const auto& id = doc["crashReportAppId"];
        const std::string value = id.is_string() ? id.get<std::string>() : "";
        const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); };
        if (value.size() != 10 || !std::all_of(value.begin(), value.end(), isHex)) {
            fail("/crashReportAppId", "expected ten hexadecimal digits");
        }
        crashReportId = value;
    }
    if (doc.contains("tags")) {
        if (!doc["tags"].is_array()) {
            fail("/tags", "expected an array of names");
        }
        for (const auto& tag : doc["tags"]) {
            if (!tag.is_string()) {
                fail("/tags", "expected an array of names");
            }
            if (!HasTag(tag.get<std::string>())) {
                tagList.push_back(tag.get<std::string>());
            }
        }
    }
    if (doc.contains("layers")) {
        const auto& layers = doc["layers"];
        if (!layers.is_array() || layers.size() > kMaxLayers) {
            fail("/layers", "expected an array of at most 32 names");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) {
                fail("/layers/" + std::to_string(i), "expected a name");
            }
            layerNames[i] = layers[i].get<std::string>();
        }
    }
    if (doc.contains("ignoreCollisions")) {
        const auto& pairs = doc["ignoreCollisions"];
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() ||
                !pair[1].is_string()) {
                fail("/ignoreCollisions/" + std::to_string(i), "expected two layer names");
            }
            const int a = NameToLayer(pair[0].get<std::string>());
            const int b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                fail("/ignoreCollisions/" + std::to_string(i), "unknown layer");
            }
            SetLayersCollide(a, b, false);
        }
    }
    if (doc.contains("ignoreCollisions") && !doc["ignoreCollisions"].is_array()) {
        fail("/ignoreCollisions", "expected an array of layer pairs");
    }
    if (doc.contains("axes")) {
        const auto& axes = doc["axes"];
        if (!axes.is_array()) {
            fail("/axes", "expected an array of axes");
        }
        for (std::size_t i = 0; i < axes.size(); ++i) {
            const std::string path = "/axes/" + std::to_string(i);
            const auto& a = axes[i];
            if (!a.is_object()) {
                fail(path, "expected an object");
            }
            InputAxisSettings axis;
            auto take = [&](const char* key, auto& out) {
                if (auto it = a.find(key); it != a.end()) {
                    out = reader.Get<std::decay_t<decltype(out)>>(path + "/" + key, *it);
                }
            };
            take("name", axis.name);
            take("positive", axis.positiveKey);
            take("negative", axis.negativeKey);
            take("altPositive", axis.altPositiveKey);
            take("altNegative", axis.altNegativeKey);
            take("gravity", axis.gravity);
            take("sensitivity", axis.sensitivity);
            take("dead", axis.dead);
            take("snap", axis.snap);
            take("mouseAxis", axis.mouseAxis);
            take("positiveAction", axis.positiveAction);
            take("negativeAction", axis.negativeAction);
            axisList.push_back(axis);
        }
    }
    if (doc.contains("actions")) {
        for (const auto& a : doc["actions"]) {
            InputActionSettings action;
            action.name = a.value("name", "");
            action.keys = a.value("keys", std::vector<std::string>{});
            actionList.push_back(std::move(action));
        }
    }
    if (doc.contains("sticks")) {
        const auto& sticks = doc["sticks"];
        if (!sticks.is_object()) {
            fail("/sticks", "expected an object");
        }
        const auto readStick = [&](const char* name, StickActionSettings& stick) {
            const auto found = sticks.find(name);
            if (found == sticks.end()) {
                return;
            }
            const std::string path = std::string("/sticks/") + name;
            if (!found->is_object()) {
                fail(path, "expected an object");
            }
            const auto take = [&](const char* key, std::string& out) {
                const auto it = found->find(key);
                if (it == found->end()) {
                    return;
                }
                out = reader.Get<std::string>(path + "/" + key, *it);
                const auto isAction = [&](const InputActionSettings& a) { return a.name == out; };
                if (!out.empty() && std::none_of(actionList.begin(), actionList.end(), isAction)) {
                    fail(path + "/" + key, "unknown input action \"" + out + "\"");
                }
            };
            take("right", stick.right);
            take("left", stick.left);
            take("up", stick.up);
            take("down", stick.down);
            take("hold", stick.hold);
        };
        readStick("move", moveStick);
        readStick("aim", aimStick);
    }
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tagList.begin(), tagList.end(), tag) != tagList.end();
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kMaxLayers; ++i) {
        if (layerNames[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) {
        return {};
    }
    return layerNames[static_cast<std::size_t>(layer)];
}

std::uint32_t ProjectSettings::GetMask(const std::vector<std::string>& names) const {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            throw std::invalid_argument("unknown layer \"" + name + "\"");
        }
        mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) {
        return;
    }
    const std::uint32_t bitB = 1u << static_cast<unsigned>(b);
    const std::uint32_t bitA = 1u << static_cast<unsigned>(a);
    if (collide) {
        collisionMatrix[a] |= bitB;
        collisionMatrix[b] |= bitA;
    } else {
        collisionMatrix[a] &= ~bitB;
        collisionMatrix[b] &= ~bitA;
    }
}

}  // namespace engine
