#pragma once
// Project-wide names read from assets/ProjectSettings.json: tags (and which one marks the
// player's object), physics layers (index = position, at most 32), which layer pairs ignore
// each other, the named input axes and actions, the actions that drive the on-screen sticks
// from the keys, and the crash-report client's application identifier.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

struct InputAxisSettings {
    std::string name;
    std::string positiveKey;  // SDL key name, e.g. "D", "Right"
    std::string negativeKey;
    std::string altPositiveKey;
    std::string altNegativeKey;
    float gravity = 3.0f;      // units per second back to 0 when no key is held
    float sensitivity = 3.0f;  // units per second toward the target while a key is held
    float dead = 0.001f;
    bool snap = true;    // jump to 0 when the opposite key is pressed
    int mouseAxis = -1;  // 0 = pointer X, 1 = pointer Y; -1 = keys
    // Input actions whose keys also drive the axis (so rebinding them moves it too); "" none.
    std::string positiveAction;
    std::string negativeAction;
};

// A named input action ("Fire", "Pause") and its default keys; the player may rebind it.
struct InputActionSettings {
    std::string name;
    std::vector<std::string> keys;  // SDL key names
};

// The input actions whose keys push an on-screen stick ("" for none): a direction each, and
// for the aim stick the action that holds it where it points.
struct StickActionSettings {
    std::string right;
    std::string left;
    std::string up;
    std::string down;
    std::string hold;
};

class ProjectSettings {
  public:
    ProjectSettings();

    // Reads ProjectSettings.json; throws JsonFileError naming the file and the JSON path on
    // bad content: a value of the wrong kind, an unknown key, a list past its limit, an
    // action without a name or keys, or with another action's name or key.
    void Load(Resources& resources);

    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tagList; }
    // The tag of the object the player controls, one of tags(); "" when the file names none.
    // The aim stick turns about it when its scene gives no anchor, and the editor selects it
    // on first open.
    const std::string& playerTag() const { return playerTagName; }
    // -1 for an unknown or empty name.
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int layer) const;
    // Bit mask of the named layers; throws std::invalid_argument naming an unknown layer.
    std::uint32_t GetMask(const std::vector<std::string>& names) const;
    bool LayersCollide(int a, int b) const {
        return a >= 0 && b >= 0 && a < kMaxLayers && b < kMaxLayers &&
               (collisionMatrix[a] >> static_cast<unsigned>(b) & 1u) != 0;
    }
    // The layers that collide with `layer`, as a mask; 0 for a layer out of range.
    std::uint32_t CollisionMask(int layer) const {
        return layer >= 0 && layer < kMaxLayers ? collisionMatrix[layer] : 0u;
    }
    void SetLayersCollide(int a, int b, bool collide);
    const std::vector<InputAxisSettings>& axes() const { return axisList; }
    const std::vector<InputActionSettings>& actions() const { return actionList; }
    // "sticks": {"move": {...}, "aim": {...}}; every name is one of the input actions.
    const StickActionSettings& moveStickActions() const { return moveStick; }
    const StickActionSettings& aimStickActions() const { return aimStick; }
    // The scene the application opens first.
    const std::string& firstScene() const { return firstSceneName; }
    // Ten hexadecimal digits issued for this game by the crash-reporting service; "" when the
    // file names none.
    const std::string& crashReportAppId() const { return crashReportId; }
    // "recycleClones" (default true): whether the engine starts with its reuse of destroyed
    // clones on (Engine::SetCloneRecycling).
    bool recycleClones() const { return recycleClonesFlag; }

    static constexpr int kMaxLayers = 32;
    // How long the file's lists may be (each tag is looked up among the others as it is read).
    static constexpr std::size_t kMaxTags = 1024;
    static constexpr std::size_t kMaxIgnoredPairs = kMaxLayers * (kMaxLayers + 1) / 2;
    static constexpr std::size_t kMaxAxes = 256;
    static constexpr std::size_t kMaxActions = 256;
    static constexpr std::size_t kMaxActionKeys = 8;

  private:
    std::vector<std::string> tagList;
    std::string playerTagName;
    std::vector<std::string> layerNames;  // kMaxLayers entries, "" when unused
    std::uint32_t collisionMatrix[kMaxLayers];
    std::vector<InputAxisSettings> axisList;
    std::vector<InputActionSettings> actionList;
    StickActionSettings moveStick;
    StickActionSettings aimStick;
    std::string firstSceneName = "Sandbox";
    std::string crashReportId;
    bool recycleClonesFlag = true;
};

}  // namespace engine
