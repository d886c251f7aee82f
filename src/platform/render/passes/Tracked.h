#pragma once
// A list of the running components of one kind, for the renderer's walks over them: each
// added once, in the order of adding, except that a removal moves the last entry into the
// gap. Each entry also caches what the renderer resolved for it (a mesh renderer's mesh).

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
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

}  // namespace engine
