#pragma once
// The drawing components the renderer draws, tracked by kind from OnEnable to OnDisable, and
// the camera a frame is drawn from.

#include "platform/render/passes/Tracked.h"

namespace engine {

class Camera;
class Component;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleBurst;
class RenderSettings;
class TrailRenderer;
class VolumetricBeam;

class DrawableSet {
  public:
    // A component of none of the drawing kinds is ignored.
    void Add(Component& drawable);
    void Remove(Component& drawable);

    // The camera tagged MainCamera, else the first tracked (one info line names it once),
    // else nullptr.
    Camera* MainCamera();

    Tracked<MeshRenderer> meshes;
    Tracked<Light> lights;
    Tracked<LineRenderer> lines;
    Tracked<TrailRenderer> trails;
    Tracked<ParticleBurst> bursts;
    Tracked<VolumetricBeam> beams;
    Tracked<RenderSettings> environments;
    Tracked<Camera> cameras;

  private:
    bool warnedUntagged = false;
};

}  // namespace engine
