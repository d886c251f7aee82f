/*
 * Turns keyframes into weighted sums per bone, so several clips can be mixed before the total is
 * divided by its weight.
 */
#include "platform/animation/AnimationClip.h"

namespace engine {

// keys must not be empty, which Accumulate checks. Between keys at 0.5 and 1 with values 10 and
// 20, t = 0.6 gives f = 0.1 / 0.5 = 0.2 and so 12.
Vec3 AnimationClip::Sample(const std::vector<AnimationKey>& keys, float t) {
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // Clips hold a handful of keys: a straight walk beats a search.
    std::size_t next = 1;
    while (keys[next].time < t) {
        ++next;
    }
    const AnimationKey& a = keys[next - 1];
    const AnimationKey& b = keys[next];
    const float span = b.time - a.time;
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

void AnimationClip::Accumulate(float t, float weight, std::vector<BoneSample>& samples) const {
    if (weight <= 0.0f) {
        return;
    }
    for (const AnimationChannel& channel : channels) {
        BoneSample& sample = samples[static_cast<std::size_t>(channel.bone)];
        // Weights are summed per list, so a clip without position keys does not dilute those that
        // have them.
        if (!channel.position.empty()) {
            sample.position += Sample(channel.position, t) * weight;
            sample.positionWeight += weight;
        }
        if (!channel.rotation.empty()) {
            sample.euler += Sample(channel.rotation, t) * weight;
            sample.rotationWeight += weight;
        }
    }
}

}  // namespace engine
