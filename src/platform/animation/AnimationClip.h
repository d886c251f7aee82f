#pragma once
// A procedural clip: keyframed local position offsets and rotations (Euler degrees) of
// named children of the animator's object, over the state's normalised time [0, 1]. Values
// between keys are interpolated linearly (Euler angles component by component, so a swing
// from 30 to -30 degrees passes through 0); before the first key and after the last the
// nearest key holds. Offsets and rotations apply on top of each child's rest pose.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct AnimationKey {
    float time = 0.0f;  // normalised, in [0, 1], increasing along a channel
    Vec3 value{0.0f};
};

// One posed child; either list may be empty.
struct AnimationChannel {
    int bone = -1;  // index into the controller's bone paths
    std::vector<AnimationKey> position;
    std::vector<AnimationKey> rotation;
};

// Weighted sum of clip values for one bone while a layer is sampled.
struct BoneSample {
    Vec3 position{0.0f};  // premultiplied by positionWeight
    float positionWeight = 0.0f;
    Vec3 euler{0.0f};  // premultiplied by rotationWeight
    float rotationWeight = 0.0f;
};

// What one layer shows of one bone once its clips are mixed and any cross-fade applied.
struct LayerPose {
    Vec3 position{0.0f};
    float positionWeight = 0.0f;  // in [0, 1]; 0: the layer leaves the position alone
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationWeight = 0.0f;  // in [0, 1]
};

// Where an animator samples a pose: reused from one animator to the next, grown to the largest
// (one per thread posing at once).
struct PoseScratch {
    std::vector<BoneSample> samples;  // one per bone, while one layer is sampled
    std::vector<LayerPose> shown;     // layer × bone: what each layer of the animator shows
};

class AnimationClip {
  public:
    std::string name;
    std::vector<AnimationChannel> channels;

    // Adds weight × this clip's values at normalised time t into samples (one per bone).
    void Accumulate(float t, float weight, std::vector<BoneSample>& samples) const;

    static Vec3 Sample(const std::vector<AnimationKey>& keys, float t);
};

}  // namespace engine
