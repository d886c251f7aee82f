#pragma once
// Every zombie controller of one engine between its creation and its destruction, so that the
// living can be counted without walking each zombie's model (a night's thousands of zombies
// have dozens of objects each). Order is not kept: a removal moves the last entry into its slot.
// It also holds who decides the stragglers (a component implementing StragglerCaller, the wave
// manager while it is enabled), held by a weak reference.

#include <span>
#include <vector>

#include "enemies/AiController.h"
#include "enemies/StragglerCaller.h"
#include "enemies/ZombieSpawnPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ZombieRoster : public engine::EngineExtension {
  public:
    explicit ZombieRoster(engine::Engine& engine);

    static ZombieRoster& Of(engine::Engine& engine) { return engine.Extension<ZombieRoster>(); }

    // Called by the controller's creation and destruction; a controller is listed once.
    void Add(AiController& controller);
    void Remove(AiController& controller);
    std::span<const engine::Ref<AiController>> Controllers() const { return controllers; }
    // Room for `count` controllers at once, made now (before a night's horde); the lists kept
    // per zombie elsewhere (the batch of rays) follow this room.
    void Reserve(std::size_t count) { controllers.reserve(count); }
    std::size_t Capacity() const { return controllers.capacity(); }

    // `caller` answers the zombies' straggler question from now on, until it is cleared or
    // destroyed; the last one set wins.
    template <class T>
    void SetStragglerCaller(T& caller) {
        stragglerOwner = &static_cast<engine::Component&>(caller);
        stragglerCaller = &static_cast<StragglerCaller&>(caller);
    }
    // Clears the caller if `owner` is it.
    void ClearStragglerCaller(const engine::Component& owner);
    // The caller's answer; false without one.
    bool CallsStraggler(float unsensedSeconds, bool heading) const;
    // Calls fn(controller, entries) for every living controller active in the hierarchy with
    // entries of `points` at or above it; `entries` counts them (a point listed twice, twice).
    // As many as collecting the controllers of each point's active subtree would find, since
    // an object active in the hierarchy has every object above it active, without walking
    // each zombie's model.
    template <class Fn>
    void ForEachLivingUnder(std::span<const engine::Ref<ZombieSpawnPoint>> points, Fn&& fn) const {
        for (const engine::Ref<AiController>& listed : controllers) {
            const AiController* ai = listed.Get();
            if (ai == nullptr || ai->IsDestroying() || ai->IsDeath() ||
                !ai->gameObject().activeInHierarchy()) {
                continue;
            }
            int entries = 0;
            for (const engine::Transform* t = &ai->transform(); t != nullptr; t = t->parent()) {
                for (const engine::Ref<ZombieSpawnPoint>& point : points) {
                    const ZombieSpawnPoint* spawnPoint = point.Get();
                    entries += spawnPoint != nullptr && &spawnPoint->transform() == t ? 1 : 0;
                }
            }
            if (entries > 0) {
                fn(*ai, entries);
            }
        }
    }

  private:
    std::vector<engine::Ref<AiController>> controllers;
    // The caller is used only while its component lives (the reference reads as empty after).
    engine::Ref<engine::Component> stragglerOwner;
    StragglerCaller* stragglerCaller = nullptr;
};
