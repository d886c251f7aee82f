#pragma once
// A cut-scene's timeline, read from assets/timelines/NAME.json by TimelineLoader: a duration,
// tracks that drive scene objects over time, and signals that call named handlers. Times are
// seconds from the timeline's start, within [0, duration].
//
// Track kinds:
//  - "activation": the bound object is active while the time is inside one of its clips
//    ([start, end)), inactive otherwise;
//  - "transform": local position and rotation (Euler degrees) keys of the bound object (any
//    object, the camera too); either channel may be left out, and the object keeps its own
//    value of a channel without keys;
//  - "camera": field-of-view keys of the Camera on the bound object.
// Keys are "linear" (straight between keys) or "smooth" (a curve through every key that keeps
// its speed across interior keys and eases in and out at the first and last key). Before the
// first key a channel holds the first value, after the last key the last.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace engine {

enum class TimelineTrackKind : std::int32_t { Activation, Transform, Camera };
enum class TimelineInterpolation : std::int32_t { Linear, Smooth };

struct TimelineClip {
    float start = 0.0f;
    float end = 0.0f;  // exclusive; after start

    void Reflect(FieldVisitor& v);
};

template <class V>
struct TimelineKey {
    float time = 0.0f;
    V value{};

    void Reflect(FieldVisitor& v) {
        v("time", time, {.min = 0});
        v("value", value);
    }
};

struct TimelineTrack {
    std::string name;                 // unique in the timeline; TimelinePlayer bindings name it
    std::string type = "activation";  // "activation", "transform" or "camera"
    // Default binding: a scene object by path from a root ("Story/Captions"); a binding on the
    // player wins over it.
    std::string path;
    std::string interpolation = "linear";         // "linear" or "smooth"
    std::vector<TimelineClip> clips;              // activation tracks
    std::vector<TimelineKey<Vec3>> position;      // transform tracks: local position
    std::vector<TimelineKey<Vec3>> rotation;      // transform tracks: local Euler degrees
    std::vector<TimelineKey<float>> fieldOfView;  // camera tracks: vertical degrees (1..179)

    // Set by the loader from `type` and `interpolation`.
    TimelineTrackKind kind = TimelineTrackKind::Activation;
    TimelineInterpolation curve = TimelineInterpolation::Linear;

    void Reflect(FieldVisitor& v);

    bool ActiveAt(float time) const;
    Vec3 PositionAt(float time) const;
    Vec3 RotationAt(float time) const;
    float FieldOfViewAt(float time) const;
};

struct TimelineSignal {
    float time = 0.0f;
    std::string handler;  // declared by a component on the player's signal receiver

    void Reflect(FieldVisitor& v);
};

class TimelineAsset : public Asset {
  public:
    float duration = 0.0f;  // seconds, > 0
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineSignal> signals;  // in time order once loaded (ties keep file order)

    std::string fileName;   // "timelines/Story.json", for error lines
    std::string loadError;  // empty when the file loaded; a refused file has nothing else

    bool IsValid() const { return loadError.empty(); }
    // Index of the track of that name, -1 when there is none.
    int FindTrack(const std::string& name) const;

    void Reflect(FieldVisitor& v);
};

}  // namespace engine
