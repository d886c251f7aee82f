#pragma once
// A short burst of glowing particles that replays each time its object is activated (muzzle
// flash, blood splash) or Play() is called: `count` particles leave the object's position
// within `spreadAngle` degrees of its forward (180 for all around) at about `speed` m/s,
// fall under `gravity`, shrink from `size` and fade out over `lifetime` seconds. An optional
// flash lights the surroundings while it plays. Directions come from the burst's own
// generator, so effects never disturb the game's random sequence.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class ParticleBurst : public Behaviour {
    NF_COMPONENT(ParticleBurst)
  public:
    int count = 12;
    float lifetime = 0.12f;
    float speed = 4.0f;
    float speedSpread = 0.5f;  // each speed is speed x (1 +- speedSpread)
    float size = 0.15f;
    float spreadAngle = 25.0f;
    float gravity = 0.0f;
    Color color{1.0f, 0.75f, 0.3f, 1.0f};
    bool additive = true;
    bool playOnEnable = true;
    float flashIntensity = 0.0f;
    float flashRange = 4.0f;

    struct Particle {
        Vec3 origin;
        Vec3 velocity;
        float sizeScale;
    };

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Restarts the burst from the object's current placement.
    void Play();
    // Played and younger than `lifetime` at engine time `now`.
    bool IsPlaying(float now) const;
    bool IsPlaying() const;
    int playCount() const { return plays; }
    float playTime() const { return startTime; }
    const std::vector<Particle>& particles() const { return spawned; }
    // World position of a particle `age` seconds after the start.
    Vec3 PositionAt(const Particle& particle, float age) const;

  private:
    std::vector<Particle> spawned;
    float startTime = 0.0f;
    int plays = 0;
};

}  // namespace engine
