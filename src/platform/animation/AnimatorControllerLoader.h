#pragma once
// Reads animator controller files (JSON) into AnimatorController assets. Errors name the
// file, the JSON path (or line and column) and the state or clip they sit in, e.g.
//     animators/Player.json: /layers/0/states/1/transitions/0/to: unknown state "Run"
//     (in state "Base Layer.Dodge")
//
// Format:
// {"parameters": [{"name": "XSpeed", "type": "float", "default": 0},   // float|int|bool|trigger
//                 {"name": "Jump", "type": "trigger"}],
//  "clips": {"walk": {"channels": [{"path": "Hips/LegL",
//                                   "rotation": [[0, -30, 0, 0], [0.5, 30, 0, 0], [1, -30, 0, 0]],
//                                   "position": [[t, x, y, z], ...]}]}},
//  "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Locomotion",
//              "states": [{"name": "Locomotion", "length": 1, "loop": true, "speed": 1,
//                          "behaviours": [{"type": "LocomotionState", <fields>}],
//                          "clip": "walk" or {inline clip},
//                          "blend": {"parameter": "ForwardSpeed",
//                                    "motions": [{"threshold": 0, "clip": "idle"}, ...]},
//                          // or {"parameters": ["XSpeed", "YSpeed"],
//                          //     "motions": [{"position": [0, 1], "clip": "walk"}, ...]}
//                          "transitions": [{"to": "Dodge", "exitTime": 1, "duration": 0.1,
//                                           "conditions": [{"parameter": "Dodge", "mode": "If"},
//                                                          {"parameter": "XSpeed",
//                                                           "mode": "Greater", "threshold":
//                                                           0.1}]}]}],
//              "anyState": [{"to": "Death", "conditions": [...], "canTransitionToSelf": false}]}]}
// Keyframe rows are [normalised time, x, y, z]; rotations are Euler degrees, positions are
// offsets from the child's rest position. A transition needs a condition or an exit time.

#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace engine {

class Resources;
class StateBehaviourRegistry;

class AnimatorControllerLoader {
  public:
    // The controller at `path` (relative to assets/, ".json" optional); nullptr when there is
    // no such file. A malformed file logs its one error line here and gives a controller
    // carrying that error (cached like any asset, so it is reported once).
    static std::shared_ptr<AnimatorController> Load(Resources& resources,
                                                    const StateBehaviourRegistry& behaviours,
                                                    const std::string& path);
    // Reads `text` as the file `fileName`; errors go to the result's loadError, unlogged.
    static std::shared_ptr<AnimatorController> Parse(const std::string& fileName,
                                                     const std::string& text,
                                                     const StateBehaviourRegistry& behaviours,
                                                     Resources& resources);
};

}  // namespace engine
