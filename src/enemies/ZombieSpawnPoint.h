#pragma once
// A place where waves put new zombies: its position is the spawn position and its object the
// parent of the zombies spawned there. Shown in the editor as a solid red sphere.

#include "platform/core/Component.h"

class ZombieSpawnPoint : public engine::Behaviour {
    NF_COMPONENT(ZombieSpawnPoint)
  public:
    void OnDrawGizmos(engine::GizmoDrawer& gizmos) override;

    // The wave manager clones the zombies; the point itself spawns nothing.
    void SpawnObject() {}
};
