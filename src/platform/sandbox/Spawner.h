#pragma once
// Clones a template every `interval` seconds at its own position (offset by `spacing` per
// copy) under itself, and destroys each copy `lifetime` seconds later.

#include "platform/core/Component.h"

namespace engine {

class Spawner : public Behaviour {
    NF_COMPONENT(Spawner)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnFrame() override;

    Ref<GameObject> prefab;
    float interval = 0.5f;
    float lifetime = 1.0f;
    int maxCount = 4;  // copies made in all; 0 means no limit
    Vec3 spacing{1.0f, 0.0f, 0.0f};

  private:
    float elapsed = 0.0f;
    int spawned = 0;
};

}  // namespace engine
