#pragma once
// The drawing components the renderer draws, tracked by kind from OnEnable to OnDisable, and
// the camera a frame is drawn from. Each kind's list keeps the order of tracking, except that
// a removal moves the last entry into the gap.

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Component;
class Light;
class LineRenderer;
class Mesh;
class MeshRenderer;
class ParticleBurst;
class RenderSettings;
class TrailRenderer;
class VolumetricBeam;
struct GpuMesh;

// A tracked component, with the mesh it resolved to last time (mesh renderers).
template <class T>
struct Entry {
    T* item = nullptr;
    const GpuMesh* gpu = nullptr;
    const Mesh* model = nullptr;
    std::string primitive;
};

template <class T>
class Tracked {
  public:
    void Add(T& item) {
        if (slots.count(&item) == 0) {
            slots[&item] = entries.size();
            entries.push_back(Entry<T>{&item});
        }
    }
    void Remove(T& item) {
        auto it = slots.find(&item);
        if (it == slots.end()) {
            return;
        }
        const std::size_t slot = it->second;
        slots.erase(it);
        if (slot + 1 != entries.size()) {
            entries[slot] = std::move(entries.back());
            slots[entries[slot].item] = slot;
        }
        entries.pop_back();
    }
    std::vector<Entry<T>>& all() { return entries; }
    const std::vector<Entry<T>>& all() const { return entries; }

  private:
    std::vector<Entry<T>> entries;
    std::unordered_map<const T*, std::size_t> slots;
};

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
