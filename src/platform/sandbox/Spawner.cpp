/*
 * Counts frame time and clones the template when the interval is reached, at most one copy per
 * frame. The count covers copies made, not copies alive, so destroying one does not make room
 * under maxCount.
 */
#include "platform/sandbox/Spawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

void Spawner::Reflect(FieldVisitor& v) {
    v("prefab", prefab);
    v("interval", interval, {.min = 0.0});
    v("lifetime", lifetime, {.min = 0.0});
    v("maxCount", maxCount, {.min = 0.0});
    v("spacing", spacing);
}

std::string Spawner::Validate() const {
    return prefab ? "" : "prefab: a template is required";
}

void Spawner::OnFrame() {
    if (!prefab || (maxCount > 0 && spawned >= maxCount)) {
        return;
    }
    elapsed += engine().time().deltaTime;
    if (elapsed < interval) {
        return;
    }
    // Carries the remainder over, so the rate does not drift: at interval 0.5, an elapsed 0.6
    // leaves 0.1.
    elapsed -= interval;
    const Vec3 at = transform().position() + spacing * static_cast<float>(spawned);
    GameObject& copy = engine().Instantiate(*prefab, at, transform().rotation(), &transform());
    copy.name = prefab->name + " " + std::to_string(spawned);
    ++spawned;
    Log::Info("Spawner: cloned " + copy.name);
    engine().Destroy(copy, lifetime);
}

}  // namespace engine
