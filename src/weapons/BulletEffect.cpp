/*
 * Drives one pooled bullet: Shoot places and launches it, and OnCollisionEnter ends its flight at
 * an obstacle or a living zombie. The same object can be launched again, so Shoot and DestroySelf
 * between them clear what the last flight left behind.
 */
#include "weapons/BulletEffect.h"

#include <string>

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "world/GameWorld.h"
#include "world/LayerNames.h"

void BulletEffect::Reflect(engine::FieldVisitor& v) {
    PoolObject::Reflect(v);
    v("speed", speed);
    v("hitSounds", hitSounds);
}

void BulletEffect::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody>();
    trailRender = GetComponent<engine::TrailRenderer>();
    obstacleLayer = engine::Physics::NameToLayer(std::string(LayerNames::Obstacle));
}

void BulletEffect::Shoot(engine::Vec3 startPos, engine::Vec3 moveDir) {
    transform().SetPosition(startPos);
    // A zero direction gives nothing to look along, so the previous rotation is kept.
    if (engine::SqrMagnitude(moveDir) > 0.0f) {
        transform().SetRotation(engine::LookRotation(moveDir, engine::Up()));
    }
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // Motion left from an earlier flight would add to the new push. The force grows with the
        // length of moveDir as well as with speed.
        body->SetVelocity(engine::Vec3(0.0f));
        body->SetAngularVelocity(engine::Vec3(0.0f));
        body->AddForce(moveDir * speed, engine::ForceMode::Force);
    }
}

void BulletEffect::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->layer() == obstacleLayer) {
        DestroySelf();
        return;
    }
    AiController* zombie = other->GetComponent<AiController>();
    // Dead zombies and other objects do not use up the bullet, which stays in play.
    if (zombie == nullptr || zombie->ActionType() == ai_action_type_death) {
        return;
    }
    // The sound and blood need the bullet's place and rotation, so they come before DestroySelf
    // gives it back.
    const engine::Vec3 position = transform().position();
    if (GameWorld* world = GameWorld::Instance()) {
        if (!hitSounds.empty()) {
            const int count = static_cast<int>(hitSounds.size());
            const int index = engine().random().Range(0, count - 1);
            world->PlaySound(position, hitSounds[static_cast<std::size_t>(index)]);
        }
        world->SpawnBlood(position, engine::Inverse(transform().rotation()));
    }
    zombie->OnAttackedByBullet();
    DestroySelf();
}

void BulletEffect::DestroySelf() {
    PoolObject::DestroySelf();
    // The object must outlive the base call for this to work. A trail left in place could show up
    // again on the next shot.
    ClearTrailRender();
}

void BulletEffect::ClearTrailRender() {
    if (engine::TrailRenderer* trail = trailRender.Get()) {
        trail->Clear();
    }
}
