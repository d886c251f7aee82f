#pragma once
// Reads timeline files (JSON) into TimelineAsset. Errors name the file and the JSON path (or
// line and column), e.g.
//     timelines/Story.json: /tracks/2/position/1/time: keys must come in ascending time order
//
// Format:
// {"duration": 14,
//  "tracks": [{"name": "Captions", "type": "activation", "path": "Story/Captions",
//              "clips": [{"start": 0, "end": 6}]},
//             {"name": "Camera", "type": "transform", "interpolation": "smooth",
//              "position": [{"time": 0, "value": [0, 1.6, -8]}, ...],
//              "rotation": [{"time": 0, "value": [5, 10, 0]}, ...]},
//             {"name": "Lens", "type": "camera", "fieldOfView": [{"time": 0, "value": 50}]}],
//  "signals": [{"time": 6, "handler": "OnStoryCaptionsEnd"}]}

#include <memory>
#include <string>

#include "platform/timeline/TimelineAsset.h"

namespace engine {

class Resources;

class TimelineLoader {
  public:
    // The timeline at `path` (relative to assets/, ".json" optional); nullptr when there is
    // no such file. A malformed file gives an asset carrying its one error line (cached like
    // any asset); a TimelinePlayer on it refuses its scene with that line.
    static std::shared_ptr<TimelineAsset> Load(Resources& resources, const std::string& path);
    // Reads `text` as the file `fileName`; errors go to the result's loadError, unlogged.
    static std::shared_ptr<TimelineAsset> Parse(const std::string& fileName,
                                                const std::string& text, Resources& resources);
};

}  // namespace engine
