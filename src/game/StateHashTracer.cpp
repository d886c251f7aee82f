/*
 * Feeds game values into the engine's state hash and periodically writes the combined hash to the
 * trace. Enabling the component adds a callback to the engine's hash sources and disabling it
 * removes that callback by id. On a due frame the hash is computed from those sources, which
 * brings in AddGameState for the scene.
 */
#include "game/StateHashTracer.h"

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/StateHashSources.h"
#include "platform/core/Trace.h"
#include "player/ActorBlood.h"
#include "waves/WaveManager.h"
#include "weapons/Weapon.h"

void StateHashTracer::Reflect(engine::FieldVisitor& v) {
    // The minimum of 1 keeps the modulo in OnLateFrame from dividing by zero.
    v("interval", interval, {.min = 1});
}

void StateHashTracer::OnEnable() {
    engine::Scene* scene = &gameObject().scene();
    // The callback holds a plain pointer to the scene and not to this component, so it must be
    // gone before the scene is; OnDisable removes it.
    contributorId = engine::StateHashSources::Of(engine()).Add(
        [scene](engine::StateHash& hash) { AddGameState(*scene, hash); });
}

void StateHashTracer::OnDisable() {
    // The engine may be tearing its modules down already.
    if (auto* sources = engine().FindExtension<engine::StateHashSources>()) {
        sources->Remove(contributorId);
    }
    contributorId = 0;
}

void StateHashTracer::AddGameState(const engine::Scene& scene, engine::StateHash& hash) {
    // Values go in following the scene's object order, with no object name or id beside them.
    // Inactive objects and those being destroyed add nothing.
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy() || object->IsDestroying()) {
            continue;
        }
        if (const ActorBlood* blood = object->GetComponent<ActorBlood>()) {
            hash.AddInt(blood->CurBlood());
        }
        if (const AiController* zombie = object->GetComponent<AiController>()) {
            hash.AddFloat(zombie->blood);
        }
        if (const Weapon* weapon = object->GetComponent<Weapon>()) {
            hash.AddInt(weapon->weaponClip.LeftBullet());
        }
        if (const Quorvel::WaveManager* manager = object->GetComponent<Quorvel::WaveManager>()) {
            for (const Quorvel::Wave& wave : manager->waves) {
                hash.AddFloat(wave.WaveElapsedTime());
                hash.AddFloat(wave.NextSpawnTime());
                hash.AddFloat(wave.WavePrepareElapsed());
            }
        }
    }
}

void StateHashTracer::OnLateFrame() {
    if (!engine::Trace::Enabled() || engine().time().frameCount % interval != 0) {
        return;
    }
    const engine::StateHash hash = engine::StateHashSources::Of(engine()).Compute();
    engine::Trace::Emit(engine::TraceRecord{"hash"}.Add("hash", hash.Hex()));
}
