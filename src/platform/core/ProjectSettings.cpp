/*
 * Loads the project settings from JSON and answers lookups on tags, layers and layer collisions.
 * Load reads the document into plain file structs, then checks and copies them into the members in
 * dependency order: tags before the player's tag, layers before the ignored pairs, actions before
 * the sticks that name them. The constructor sets the built-in tags, the first layer and a matrix
 * in which all layers collide; these stand when there is no file. Load adds to the tag, axis and
 * action lists without clearing them, so it expects a freshly constructed object.
 */
#include "platform/core/ProjectSettings.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {
constexpr const char* kFile = "ProjectSettings.json";

// The file as it is laid out, read through the one JSON field reader: every value's kind is
// checked there, and a fault names the file and the value's JSON path.
struct FileAxis {
    // The settings structs have no Reflect, which a Record field needs, so each is wrapped here;
    // the names given to the visitor are the file's keys and may differ from the members'
    // ("positive" fills positiveKey).
    InputAxisSettings axis;
    void Reflect(FieldVisitor& v) {
        v("name", axis.name);
        v("positive", axis.positiveKey);
        v("negative", axis.negativeKey);
        v("altPositive", axis.altPositiveKey);
        v("altNegative", axis.altNegativeKey);
        v("gravity", axis.gravity);
        v("sensitivity", axis.sensitivity);
        v("dead", axis.dead);
        v("snap", axis.snap);
        v("mouseAxis", axis.mouseAxis);
        v("positiveAction", axis.positiveAction);
        v("negativeAction", axis.negativeAction);
    }
};

struct FileAction {
    InputActionSettings action;
    void Reflect(FieldVisitor& v) {
        v("name", action.name);
        v("keys", action.keys);
    }
};

struct FileStick {
    StickActionSettings stick;
    void Reflect(FieldVisitor& v) {
        v("right", stick.right);
        v("left", stick.left);
        v("up", stick.up);
        v("down", stick.down);
        v("hold", stick.hold);
    }
};

struct FileSticks {
    FileStick move;
    FileStick aim;
    void Reflect(FieldVisitor& v) {
        v("move", move);
        v("aim", aim);
    }
};

struct FileLayout {
    // Load copies firstScene and recycleClones over the members whether or not the file has them,
    // so these two initial values must agree with the header's.
    std::string firstScene = "Sandbox";
    std::string crashReportAppId;
    bool recycleClones = true;
    std::vector<std::string> tags;
    std::string playerTag;
    std::vector<std::string> layers;
    std::vector<std::vector<std::string>> ignoreCollisions;
    std::vector<FileAxis> axes;
    std::vector<FileAction> actions;
    FileSticks sticks;
    void Reflect(FieldVisitor& v) {
        v("firstScene", firstScene);
        v("crashReportAppId", crashReportAppId);
        v("recycleClones", recycleClones);
        v("tags", tags);
        v("playerTag", playerTag);
        v("layers", layers);
        v("ignoreCollisions", ignoreCollisions);
        v("axes", axes);
        v("actions", actions);
        v("sticks", sticks);
    }
};

bool SameKeyName(const std::string& a, const std::string& b) {
    // The four-iterator form also compares lengths, so "Left" does not match "Left Shift".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

constexpr const char* kCrashIdExpected = "expected ten hexadecimal digits";

// The lists' lengths, before anything is read from them.
void CheckListLengths(const JsonFieldReader& reader, const nlohmann::json& doc) {
    // The limits are inclusive: with 32 layers there are 32 * 33 / 2 = 528 possible pairs,
    // counting a layer with itself, so 528 entries pass and 529 fail.
    const struct {
        const char* key;
        std::size_t limit;
        const char* what;
    } limits[] = {{"tags", ProjectSettings::kMaxTags, "tags"},
                  {"layers", ProjectSettings::kMaxLayers, "layers"},
                  {"ignoreCollisions", ProjectSettings::kMaxIgnoredPairs, "layer pairs"},
                  {"axes", ProjectSettings::kMaxAxes, "axes"},
                  {"actions", ProjectSettings::kMaxActions, "actions"}};
    for (const auto& limit : limits) {
        // A value that is not a list is passed over here and left to the field reader's kind
        // check. The contains test must come first, because operator[] on a const document
        // requires the key to exist.
        if (doc.is_object() && doc.contains(limit.key) && doc[limit.key].is_array() &&
            doc[limit.key].size() > limit.limit) {
            reader.Fail(std::string("/") + limit.key,
                        "more than " + std::to_string(limit.limit) + " " + limit.what + " (" +
                            std::to_string(doc[limit.key].size()) + ")");
        }
    }
}

// Each action has a name of its own and keys no other action has (key names compare without
// case, as the keyboard reads them).
void CheckActions(const JsonFieldReader& reader, const std::vector<FileAction>& actions) {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const InputActionSettings& action = actions[i].action;
        const std::string path = "/actions/" + std::to_string(i);
        if (action.name.empty()) {
            reader.Fail(path + "/name", "expected the action's name");
        }
        if (action.keys.empty() || action.keys.size() > ProjectSettings::kMaxActionKeys) {
            reader.Fail(path + "/keys", "expected from 1 to " +
                                            std::to_string(ProjectSettings::kMaxActionKeys) +
                                            " key names");
        }
        // Each action is compared only with those before it, so a clash is reported once, at the
        // later action, and the message points back to the earlier one. If action 0 has "Space"
        // and action 2 starts with "space", the fault is at /actions/2/keys/0.
        for (std::size_t j = 0; j < i; ++j) {
            const InputActionSettings& earlier = actions[j].action;
            const std::string at = " (/actions/" + std::to_string(j) + ")";
            if (earlier.name == action.name) {
                reader.Fail(path + "/name", "a second action named \"" + action.name + "\"" + at);
            }
            for (std::size_t k = 0; k < action.keys.size(); ++k) {
                for (const std::string& key : earlier.keys) {
                    if (SameKeyName(key, action.keys[k])) {
                        reader.Fail(path + "/keys/" + std::to_string(k),
                                    "the key \"" + action.keys[k] + "\" is " + earlier.name +
                                        "'s already" + at);
                    }
                }
            }
        }
    }
}

// Every action a stick names is one of the input actions.
void CheckStick(const JsonFieldReader& reader, const char* name, const StickActionSettings& stick,
                const std::vector<InputActionSettings>& actions) {
    const struct {
        const char* key;
        const std::string& action;
    } directions[] = {{"right", stick.right},
                      {"left", stick.left},
                      {"up", stick.up},
                      {"down", stick.down},
                      {"hold", stick.hold}};
    for (const auto& d : directions) {
        const auto named = [&](const InputActionSettings& a) { return a.name == d.action; };
        // An empty name means that no action drives this direction, so it is not looked up.
        if (!d.action.empty() && std::none_of(actions.begin(), actions.end(), named)) {
            reader.Fail(std::string("/sticks/") + name + "/" + d.key,
                        "unknown input action \"" + d.action + "\"");
        }
    }
}

}  // namespace

ProjectSettings::ProjectSettings() {
    tagList = {"Untagged", "MainCamera"};
    // The list keeps kMaxLayers entries from here on, so lookups can index it by any layer in
    // range.
    layerNames.assign(kMaxLayers, "");
    layerNames[0] = "Default";
    // One row per layer and one bit per other layer; all bits set means that everything collides
    // until a pair is switched off.
    std::fill(std::begin(collisionMatrix), std::end(collisionMatrix), 0xFFFFFFFFu);
}

void ProjectSettings::Load(Resources& resources) {
    const auto text = resources.LoadText("ProjectSettings");
    if (!text) {
        return;  // defaults: Untagged, MainCamera, Default
    }
    const nlohmann::json doc = JsonFieldReader::Parse(kFile, *text);
    const JsonFieldReader reader(nullptr, kFile, {});
    CheckListLengths(reader, doc);
    // Checked ahead of the general read so that a number, say, gets the message about ten digits
    // rather than one about the value's kind.
    if (doc.is_object() && doc.contains("crashReportAppId") &&
        !doc["crashReportAppId"].is_string()) {
        reader.Fail("/crashReportAppId", kCrashIdExpected);
    }
    FileLayout file;
    reader.Read("", FieldTypeOf<FileLayout>(), &file, doc, {});

    firstSceneName = file.firstScene;
    recycleClonesFlag = file.recycleClones;
    // Tested by presence, not by content: a file without the key leaves the identifier empty, but
    // an empty string written in the file is refused for its length.
    if (doc.contains("crashReportAppId")) {
        const std::string& value = file.crashReportAppId;
        const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); };
        if (value.size() != 10 || !std::all_of(value.begin(), value.end(), isHex)) {
            reader.Fail("/crashReportAppId", kCrashIdExpected);
        }
        crashReportId = value;
    }
    for (const std::string& tag : file.tags) {
        // Skips repeats, including the built-in tags: "MainCamera", "Enemy", "Enemy" adds just
        // "Enemy".
        if (!HasTag(tag)) {
            tagList.push_back(tag);
        }
    }
    // Must follow the loop above, so that the player's tag can be one the file declares as well as
    // a built-in one.
    if (!file.playerTag.empty() && !HasTag(file.playerTag)) {
        reader.Fail("/playerTag", "unknown tag \"" + file.playerTag + "\"");
    }
    playerTagName = file.playerTag;
    for (std::size_t i = 0; i < file.layers.size(); ++i) {
        // CheckListLengths has already held the list to kMaxLayers, which keeps i in bounds. The
        // file's first name replaces "Default", and slots past the end of its list keep their
        // names.
        layerNames[i] = file.layers[i];
    }
    for (std::size_t i = 0; i < file.ignoreCollisions.size(); ++i) {
        const std::vector<std::string>& pair = file.ignoreCollisions[i];
        const std::string path = "/ignoreCollisions/" + std::to_string(i);
        if (pair.size() != 2) {
            reader.Fail(path, "expected two layer names");
        }
        // Needs the layer names filled in above. An empty name gives -1 and is refused too; naming
        // one layer twice makes it ignore itself.
        const int a = NameToLayer(pair[0]);
        const int b = NameToLayer(pair[1]);
        if (a < 0 || b < 0) {
            reader.Fail(path, "unknown layer");
        }
        SetLayersCollide(a, b, false);
    }
    for (FileAxis& axis : file.axes) {
        axisList.push_back(std::move(axis.axis));
    }
    // Runs before the loop below moves the names and keys out of file.actions.
    CheckActions(reader, file.actions);
    for (FileAction& action : file.actions) {
        actionList.push_back(std::move(action.action));
    }
    // Looks names up in actionList, since the entries of file.actions have been moved from by now.
    CheckStick(reader, "move", file.sticks.move.stick, actionList);
    CheckStick(reader, "aim", file.sticks.aim.stick, actionList);
    moveStick = file.sticks.move.stick;
    aimStick = file.sticks.aim.stick;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tagList.begin(), tagList.end(), tag) != tagList.end();
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unused layers are stored as "", so without this an empty name would match the first unused
    // slot.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kMaxLayers; ++i) {
        // If two layers share a name, the lower index wins.
        if (layerNames[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    // The result is empty both for an index out of range and for an unused layer.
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
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing, and an empty list gives
        // 0.
        mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) {
        return;
    }
    // LayersCollide reads only the row of its first argument, so both rows must change together to
    // keep the answer the same in either order. Switching off 1 and 3 clears 0x8 in row 1 and 0x2
    // in row 3.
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
