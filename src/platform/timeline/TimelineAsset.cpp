/*
 * Holds the timeline data and answers what a track's value is at a given time. Position, rotation
 * and field of view share one sampling template, which picks the two keys around the time and
 * blends them. Sampling reads the `curve` enum, not the text field that Reflect visits, so the
 * loader has to set it first.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {
namespace {

// Needs the keys in time order, since both the end checks and the binary search rely on it.
// Without keys it returns V{}, so a caller that wants to leave a channel alone must check for keys
// first.
template <class V>
V Sample(const std::vector<TimelineKey<V>>& keys, float time, TimelineInterpolation curve) {
    if (keys.empty()) {
        return V{};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // First key later than `time`. The checks above put `time` strictly between the first and last
    // key, so this is neither begin nor end, and i and i + 1 are both valid. With keys at 0, 2 and
    // 4, time 2 finds the key at 4, giving i = 1 and s = 0.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float t, const TimelineKey<V>& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(after - keys.begin()) - 1;
    const TimelineKey<V>& a = keys[i];
    const TimelineKey<V>& b = keys[i + 1];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    if (curve == TimelineInterpolation::Linear) {
        return a.value + (b.value - a.value) * s;
    }
    // Cubic Hermite: tangents from the neighbouring keys (per second), zero at both ends.
    auto tangent = [&](std::size_t k) {
        if (k == 0 || k + 1 >= keys.size()) {
            return V{};
        }
        // Slope between the two neighbours: for keys at 0, 1 and 3 seconds with values 0, 2 and 6,
        // the middle tangent is 6 / 3 = 2 per second.
        return (keys[k + 1].value - keys[k - 1].value) / (keys[k + 1].time - keys[k - 1].time);
    };
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor `span`.
    return a.value * h00 + tangent(i) * (h10 * span) + b.value * h01 +
           tangent(i + 1) * (h11 * span);
}

}  // namespace

void TimelineClip::Reflect(FieldVisitor& v) {
    v("start", start, {.min = 0});
    v("end", end, {.min = 0});
}

void TimelineTrack::Reflect(FieldVisitor& v) {
    v("name", name);
    v("type", type);
    v("path", path);
    v("interpolation", interpolation);
    v("clips", clips);
    v("position", position);
    v("rotation", rotation);
    v("fieldOfView", fieldOfView);
}

bool TimelineTrack::ActiveAt(float time) const {
    // With clips 0 to 2 and 2 to 4, time 2 matches only the second, so the track stays active
    // across the seam.
    return std::any_of(clips.begin(), clips.end(),
                       [time](const TimelineClip& c) { return time >= c.start && time < c.end; });
}

Vec3 TimelineTrack::PositionAt(float time) const {
    return Sample(position, time, curve);
}

Vec3 TimelineTrack::RotationAt(float time) const {
    return Sample(rotation, time, curve);
}

float TimelineTrack::FieldOfViewAt(float time) const {
    return Sample(fieldOfView, time, curve);
}

void TimelineSignal::Reflect(FieldVisitor& v) {
    v("time", time, {.min = 0});
    v("handler", handler);
}

int TimelineAsset::FindTrack(const std::string& name) const {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (tracks[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TimelineAsset::Reflect(FieldVisitor& v) {
    v("duration", duration, {.min = 0});
    v("tracks", tracks);
    v("signals", signals);
}

}  // namespace engine
