#pragma once
// A fading streak behind a moving object (bullet trails): while it runs it records the
// object's world position each late frame, a new point every `minVertexDistance` metres; a
// point lives `time` seconds of scaled time. Drawn as a camera-facing strip narrowing from
// `width` at the head to `endWidth` and fading to transparent at the tail. Points survive
// deactivation; Clear() drops them (a reused bullet must not streak from its last flight).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class TrailRenderer : public Behaviour {
    NF_COMPONENT(TrailRenderer)
  public:
    float time = 0.3f;
    float width = 0.06f;
    float endWidth = 0.0f;
    Color color{1.0f, 0.85f, 0.5f, 1.0f};
    float minVertexDistance = 0.1f;
    bool additive = true;

    struct Point {
        Vec3 position;
        float time;  // scaled engine time when recorded
    };

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    void Clear() { trail.clear(); }
    int positionCount() const { return static_cast<int>(trail.size()); }
    // Oldest first. The strip is drawn from them to the object's current position.
    const std::vector<Point>& points() const { return trail; }
    // Drops points older than `time` at engine time `now`, then records the object's
    // position when it is `minVertexDistance` or more from the newest point.
    void Record(float now);

  private:
    std::vector<Point> trail;
    static constexpr std::size_t kPointRoom = 32;
};

}  // namespace engine
