#pragma once
// Scene settings for the navigation mesh: which layers' static colliders count and the
// agent it is built for. The mesh is built when the scene starts (without a surface, from
// every static collider with the default settings); BuildNavMesh rebuilds it on demand.

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/physics/LayerMask.h"

namespace engine {

class NavMeshSurface : public Behaviour {
    NF_COMPONENT(NavMeshSurface)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;

    // Rebuilds the running engine's mesh now from the current static colliders.
    void BuildNavMesh();
    // Layers whose static colliders go into the mesh (all when empty).
    std::uint32_t LayerBits() const;

    LayerMask layers;
    NavMeshBuildSettings settings;
};

}  // namespace engine
