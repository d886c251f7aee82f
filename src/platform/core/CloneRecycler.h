#pragma once
// The engine's reuse of clones: a clone of a template, destroyed as a whole, is parked here
// instead of freed (after the same OnDisable and OnDestroy as a destroy), and the next
// Instantiate of that template renews it: every field copied from the template again, the
// engine's flags, names, tags, layers, placement and every component's own state as a new
// clone has them, so OnCreate, OnEnable and OnStart run again; every Ref to what it was reads
// as empty (the handle's generation grows). Scene order and tag lists change as a free and a
// new clone would change them. Owned by the Engine; nothing in game code calls it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;

class CloneRecycler {
  public:
    CloneRecycler();
    ~CloneRecycler();
    CloneRecycler(const CloneRecycler&) = delete;
    CloneRecycler& operator=(const CloneRecycler&) = delete;

    // A parked clone of `original` renewed into `scene` (left inactive and unparented, as
    // CloneInto leaves a copy), or nullptr when none is parked.
    GameObject* TakeUp(Scene& scene, const GameObject& original);
    // Marks a fresh clone of `original` as one that may come back here when destroyed.
    void MarkClone(GameObject& root, const GameObject& original);
    // Whether the destroy pass may park `root` (a marked clone whose hierarchy and component
    // lists are still its template's): its subtree's objects are then given to TakeOut.
    bool Accepts(const GameObject& root) const;
    // Takes one object of a subtree that Accepts allowed out of its scene, children before
    // parents (the destroy pass's order); the root's turn parks the whole clone.
    void TakeOut(GameObject& object);
    // Parks `count` more clones of `original` made in `scene` without running them (warming).
    void Warm(Scene& scene, const GameObject& original, int count);
    // Parked clones of `original`.
    int ParkedCount(const GameObject& original) const;
    // Clones renewed since the recycler was made.
    std::uint64_t RenewedCount() const { return renewed; }
    // Frees every parked clone and forgets the templates (a scene change, recycling off).
    void Clear();

  private:
    // What a template is made of, in the order CloneInto copies it (each object, then its
    // components, then its children), with one blank component per component.
    struct Shape {
        Ref<GameObject> original;
        const GameObject* originalPtr = nullptr;
        std::vector<GameObject*> nodes;      // the template's objects, pre-order
        std::vector<int> parents;            // index of each node's parent, -1 for root
        std::vector<Component*> components;  // the template's components, in order
        std::vector<int> componentStart;     // first component of each node (+ end)
        std::vector<std::unique_ptr<Component>> blanks;
        std::vector<std::pair<const Object*, int>> order;  // template object -> clone index
        bool renewable = true;
        std::vector<int> parked;  // entries of this template's parked clones, newest last
    };
    // One parked clone: its objects pre-order, and every object and component in clone order.
    struct Entry {
        int shape = -1;
        std::vector<std::unique_ptr<GameObject>> nodes;
        std::vector<Object*> objects;
    };

    int ShapeOf(const GameObject& original);
    int FindShape(const GameObject& original) const;
    int NewEntry(int shape);
    void Finish(Entry& entry);
    void Renew(Scene& scene, Shape& shape, Entry& entry);

    std::vector<Shape> shapes;
    std::vector<Entry> entries;
    std::vector<int> spareEntries;
    int incoming = -1;  // the entry TakeOut is filling
    std::uint64_t renewed = 0;
};

}  // namespace engine
