#pragma once
// One pooled bullet: launched by a weapon with a one-step push of its physics body, it gives
// itself back on an "Obstacle" hit, on a living zombie (hit sound, blood, 20 blood off the
// zombie) or after its 3 s lifetime; anything else it hits (the ground, a dead zombie, the
// player) it flies, bounces or rolls past. Its trail is cleared whenever it goes back.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "world/PoolObject.h"

class BulletEffect : public PoolObject {
    NF_COMPONENT(BulletEffect)
  public:
    BulletEffect() { lifeTime = 3.0f; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Places the bullet at startPos facing moveDir, at rest, then adds moveDir × speed as a
    // continuous force for the next physics step (velocity += force × step / mass).
    // moveDir is used as given: weapons pass a unit vector.
    void Shoot(engine::Vec3 startPos, engine::Vec3 moveDir);
    // Back to the pool, then the trail is cleared.
    void DestroySelf() override;

    float speed = 100.0f;  // launch force
    // Hit sounds on a zombie, drawn over [0, count − 1): with two or more the last never plays.
    std::vector<std::shared_ptr<engine::AudioClip>> hitSounds;

  private:
    void ClearTrailRender();

    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::TrailRenderer> trailRender;  // may be absent
    int obstacleLayer = -1;
};
