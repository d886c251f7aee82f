#pragma once
// Gathers the frame's gizmos while they are shown: OnDrawGizmos of every component on an
// active object, then the gizmo sources (the editor's physics and navigation outlines), into
// one drawer. Solid spheres join the mesh batches (flat, in their colour, in a group of their
// own); lines and wire spheres become a line list the strip pass draws.

#include <functional>
#include <vector>

#include "platform/render/GizmoDrawer.h"
#include "platform/render/RibbonBuilder.h"

namespace engine {

class Engine;
class GpuAssets;
class MeshBatches;
struct FrameView;

class GizmoPass {
  public:
    // Returns an id for RemoveSource.
    int AddSource(std::function<void(GizmoDrawer& gizmos)> source);
    void RemoveSource(int id);

    // Empties the line list (a frame without gizmos draws none).
    void Clear() { lineList.clear(); }
    void Collect(Engine& engine, const FrameView& view, MeshBatches& batches, GpuAssets& assets);
    // Pairs of vertices, colours premultiplied.
    const std::vector<RibbonVertex>& lines() const { return lineList; }

  private:
    struct Source {
        int id;
        std::function<void(GizmoDrawer&)> draw;
    };
    std::vector<Source> sources;
    int nextId = 1;
    GizmoDrawer drawer;  // refilled every frame gizmos are shown
    std::vector<RibbonVertex> lineList;
};

}  // namespace engine
