/*
 * Numbers the objects and components of a template once, in a Shape, and uses those numbers to
 * match a parked clone to its template when it is renewed. MarkClone stores the shape's index in
 * the clone's root. At destruction, Accepts compares the clone with that shape, and TakeOut then
 * gathers its objects into one Entry until the root completes it. TakeUp pops an entry and Renew
 * resets it from the blanks before copying the template's fields. Shapes and entries refer to each
 * other by index into vectors that only Clear shortens, so indexes stay valid until then, while
 * references may not survive growth.
 */
#include "platform/core/CloneRecycler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/FieldCopy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {

// Inactive children are listed too. A parent always precedes its descendants, so ShapeOf can look
// for a parent among earlier nodes, and the reversed list gives the children-first order TakeOut
// needs.
void CollectPreOrder(GameObject& node, std::vector<GameObject*>& out) {
    out.push_back(&node);
    for (Transform* child : node.transform().children()) {
        CollectPreOrder(child->gameObject(), out);
    }
}

}  // namespace

CloneRecycler::CloneRecycler() = default;

// Clear is called explicitly because destroying the vectors alone would not promise that children
// are freed before their parents.
CloneRecycler::~CloneRecycler() {
    Clear();
}

// Returns -1 for an unrecorded template. The address alone is not enough: a new object may sit
// where a freed template was, and the Ref, which no longer yields that address, tells them apart.
int CloneRecycler::FindShape(const GameObject& original) const {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i].originalPtr == &original && shapes[i].original.Get() == &original) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Records the template on first sight and returns its index. A shape that cannot be renewed is
// stored as well, so later clones find it without rebuilding it or logging again.
int CloneRecycler::ShapeOf(const GameObject& original) {
    if (const int found = FindShape(original); found >= 0) {
        return found;
    }
    Shape shape;
    shape.original = const_cast<GameObject*>(&original);
    shape.originalPtr = &original;
    CollectPreOrder(const_cast<GameObject&>(original), shape.nodes);
    // Counts each object and then its components, as Finish fills Entry::objects. A root with two
    // components and a child with one gives root 0, components 1 and 2, child 3, its component 4;
    // componentStart becomes 0, 2, 3.
    int cloneIndex = 0;
    for (std::size_t i = 0; i < shape.nodes.size(); ++i) {
        GameObject* node = shape.nodes[i];
        const Transform* parent = node->transform().parent();
        // The root keeps -1 even if the template hangs under some other object, since Accepts
        // starts its walk with -1.
        int parentIndex = -1;
        if (i > 0) {
            for (std::size_t p = 0; p < i; ++p) {
                if (&shape.nodes[p]->transform() == parent) {
                    parentIndex = static_cast<int>(p);
                    break;
                }
            }
        }
        shape.parents.push_back(parentIndex);
        shape.order.emplace_back(node, cloneIndex++);
        shape.componentStart.push_back(static_cast<int>(shape.components.size()));
        for (const auto& component : node->components()) {
            // CloneInto skips a template's components being destroyed; so does the shape.
            if (component->IsDestroying()) {
                continue;
            }
            shape.components.push_back(component.get());
            // Made even for a type that cannot be renewed, so blanks and components share the same
            // indexes.
            shape.blanks.push_back(component->NewOfSameType());
            shape.order.emplace_back(component.get(), cloneIndex++);
            if (!component->CanRenew()) {
                shape.renewable = false;
                Log::Info("CloneRecycler: clones of " + original.name + " are not reused (" +
                          std::string(component->TypeName()) + " cannot be renewed)");
            }
        }
    }
    // The extra end value lets componentStart[i + 1] work for the last node too.
    shape.componentStart.push_back(static_cast<int>(shape.components.size()));
    // Sorted by address for the binary search in Renew.
    std::sort(shape.order.begin(), shape.order.end());
    shapes.push_back(std::move(shape));
    return static_cast<int>(shapes.size()) - 1;
}

void CloneRecycler::MarkClone(GameObject& root, const GameObject& original) {
    if (original.scene().IsLive()) {
        return;  // only templates stay as they are; a live original may change shape
    }
    const int shape = ShapeOf(original);
    // -1 makes Accepts refuse the clone, so it is freed in the usual way.
    root.recycleShape = shapes[static_cast<std::size_t>(shape)].renewable ? shape : -1;
}

bool CloneRecycler::Accepts(const GameObject& root) const {
    if (root.recycleShape < 0 || static_cast<std::size_t>(root.recycleShape) >= shapes.size()) {
        return false;
    }
    const Shape& shape = shapes[static_cast<std::size_t>(root.recycleShape)];
    // Renew reads names, placement and fields from the template, so a clone whose template is gone
    // is not worth parking.
    if (!shape.renewable || shape.original.Get() == nullptr) {
        return false;
    }
    // The clone's objects, parents and component types still as the template's.
    std::size_t next = 0;
    auto same = [&](auto&& self, const GameObject& node, int parentIndex) -> bool {
        const std::size_t index = next++;
        // Comparing parents catches a move that keeps the visiting order: for a root with children
        // A and B the parents are -1, 0, 0, but with B moved under A they are -1, 0, 1.
        if (index >= shape.nodes.size() || shape.parents[index] != parentIndex) {
            return false;
        }
        const auto first = static_cast<std::size_t>(shape.componentStart[index]);
        const auto end = static_cast<std::size_t>(shape.componentStart[index + 1]);
        const auto& list = node.components();
        if (list.size() != end - first) {
            return false;
        }
        for (std::size_t c = 0; c < list.size(); ++c) {
            if (list[c]->TypeKey() != shape.components[first + c]->TypeKey()) {
                return false;
            }
        }
        for (const Transform* child : node.transform().children()) {
            if (!self(self, child->gameObject(), static_cast<int>(index))) {
                return false;
            }
        }
        return true;
    };
    // The count catches lost objects at the end: a clone missing the last of three nodes matches
    // at each visited step but leaves next at 2.
    return same(same, root, -1) && next == shape.nodes.size();
}

// The returned index is what callers should keep, as emplace_back may move the entries. TakeOut
// passes -1 because the shape is known only when the root arrives.
int CloneRecycler::NewEntry(int shape) {
    int index;
    if (!spareEntries.empty()) {
        index = spareEntries.back();
        spareEntries.pop_back();
    } else {
        entries.emplace_back();
        index = static_cast<int>(entries.size()) - 1;
        // Every entry may come back spare: that list's room grows here, not at a renewal.
        spareEntries.reserve(entries.size());
    }
    entries[static_cast<std::size_t>(index)].shape = shape;
    return index;
}

void CloneRecycler::TakeOut(GameObject& object) {
    if (incoming < 0) {
        incoming = NewEntry(-1);
    }
    // Read before Finish, which resets the parking mark.
    const bool root = object.parking == GameObject::kParkingRoot;
    Entry& entry = entries[static_cast<std::size_t>(incoming)];
    entry.nodes.push_back(object.scene().Release(object, root));
    if (root) {
        entry.shape = object.recycleShape;
        Finish(entry);
        shapes[static_cast<std::size_t>(entry.shape)].parked.push_back(incoming);
        incoming = -1;
    }
}

// Reversing the children-first arrivals restores pre-order, so positions agree with Shape::nodes
// again.
void CloneRecycler::Finish(Entry& entry) {
    std::reverse(entry.nodes.begin(), entry.nodes.end());  // children came first
    entry.objects.clear();
    for (const auto& node : entry.nodes) {
        node->Renew();
        node->parking = 0;
        // Left set, this flag would make ProcessDestroyQueue skip the renewed clone; a leftover
        // parking mark would send it to TakeOut without Accepts having agreed.
        node->collectedForDestroy = false;
        entry.objects.push_back(node.get());
        for (const auto& component : node->components()) {
            component->Renew();
            entry.objects.push_back(component.get());
        }
    }
}

void CloneRecycler::Warm(Scene& scene, const GameObject& original, int count) {
    if (original.scene().IsLive()) {
        return;
    }
    const int shapeIndex = ShapeOf(original);
    if (!shapes[static_cast<std::size_t>(shapeIndex)].renewable) {
        return;
    }
    std::vector<GameObject*> nodes;
    for (int n = 0; n < count; ++n) {
        GameObject& root = EngineInternal::CloneInto(scene, original);
        root.recycleShape = shapeIndex;
        nodes.clear();
        CollectPreOrder(root, nodes);
        // Plays the destroy pass's part: marks each object and hands it over in reverse pre-order,
        // so the root comes last and closes the entry. A count of zero or less parks nothing.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            (*it)->parking = *it == &root ? GameObject::kParkingRoot : GameObject::kParkingNode;
            TakeOut(**it);
        }
    }
}

int CloneRecycler::ParkedCount(const GameObject& original) const {
    // FindShape rather than ShapeOf, so that asking does not record a template.
    const int shape = FindShape(original);
    return shape < 0 ? 0 : static_cast<int>(shapes[static_cast<std::size_t>(shape)].parked.size());
}

// Tries the newest parked clone first. Clones from another scene met on the way are freed, and the
// search goes on until one fits or the list is empty.
GameObject* CloneRecycler::TakeUp(Scene& scene, const GameObject& original) {
    const int shapeIndex = FindShape(original);
    if (shapeIndex < 0) {
        return nullptr;
    }
    Shape& shape = shapes[static_cast<std::size_t>(shapeIndex)];
    while (!shape.parked.empty()) {
        const int entryIndex = shape.parked.back();
        shape.parked.pop_back();
        Entry& entry = entries[static_cast<std::size_t>(entryIndex)];
        GameObject* root = entry.nodes.front().get();
        const bool sameScene = &root->scene() == &scene;
        if (sameScene) {
            Renew(scene, shape, entry);
            ++renewed;
        }
        // After a renewal the scene owns the objects and these pointers are already empty, so root
        // stays valid.
        entry.nodes.clear();  // frees a clone parked from another scene
        entry.objects.clear();
        entry.shape = -1;
        spareEntries.push_back(entryIndex);
        if (sameScene) {
            return root;
        }
    }
    return nullptr;
}

void CloneRecycler::Renew(Scene& scene, Shape& shape, Entry& entry) {
    for (std::size_t i = 0; i < entry.nodes.size(); ++i) {
        GameObject& node = *entry.nodes[i];
        const GameObject& from = *shape.nodes[i];
        node.name = from.name;
        node.layerIndex = from.layerIndex;
        // The root stays inactive until Instantiate calls SetActive, which then starts the whole
        // clone; children take the template's own flag.
        node.activeFlag = i == 0 ? false : from.activeFlag;
        node.activeInTree = false;
        node.recycleShape = -1;
        node.contactListeners = 0;
        const std::string& tag = from.tag();
        scene.Adopt(std::move(entry.nodes[i]), tag);
        Transform& t = node.transform();
        t.lostBelow = 0;
        // The root comes back without a parent, so it takes the template's world placement as its
        // local one; the other nodes keep theirs relative to their parent.
        if (i == 0) {
            t.SetLocalPosition(from.transform().position());
            t.SetLocalRotation(from.transform().rotation());
            t.SetLocalScale(from.transform().lossyScale());
        } else {
            t.SetLocalPosition(from.transform().localPosition());
            t.SetLocalRotation(from.transform().localRotation());
            t.SetLocalScale(from.transform().localScale());
        }
        const auto first = static_cast<std::size_t>(shape.componentStart[i]);
        const auto& list = node.components();
        for (std::size_t c = 0; c < list.size(); ++c) {
            Component& component = *list[c];
            // Called outside the assert, whose expression is not evaluated when NDEBUG is defined.
            const bool renewed = component.RenewFrom(*shape.blanks[first + c]);
            assert(renewed &&
                   "CloneRecycler: a shape marked renewable holds a component that is not");
            (void)renewed;
            // Component's assignment leaves these flags alone, so they are reset by hand. With
            // created still true ActivateFrom would skip OnCreate, and with destroyedCalled still
            // true the next destroy would skip OnDestroy.
            component.created = false;
            component.running = false;
            component.started = false;
            component.destroyedCalled = false;
            component.contactHooks = false;
            component.frameIndex = -1;
            component.lateIndex = -1;
            component.enabledSelf = shape.components[first + c]->enabledSelf;
        }
    }
    // Then every field from the template, references into the template pointing into this
    // clone, as CloneInto copies them.
    struct Lookup {
        const Shape* shape;
        const Entry* entry;
    } lookup{&shape, &entry};
    const RemapFn remap = [&lookup](Object* referenced) -> Object* {
        const auto& order = lookup.shape->order;
        const auto it = std::lower_bound(
            order.begin(), order.end(), referenced,
            [](const std::pair<const Object*, int>& a, const Object* b) { return a.first < b; });
        // Anything outside the template, null included, is returned unchanged, so such references
        // stay shared with the template.
        if (it == order.end() || it->first != referenced) {
            return referenced;
        }
        return lookup.entry->objects[static_cast<std::size_t>(it->second)];
    };
    // Follows Entry::objects in step with the shape's components. This must come after RenewFrom,
    // which may overwrite the whole component with its blank and would wipe the copied fields.
    std::size_t next = 0;
    for (std::size_t i = 0; i < shape.nodes.size(); ++i) {
        ++next;  // the object itself
        const auto first = static_cast<std::size_t>(shape.componentStart[i]);
        const auto end = static_cast<std::size_t>(shape.componentStart[i + 1]);
        for (std::size_t c = first; c < end; ++c) {
            CopyFields(*shape.components[c], *static_cast<Component*>(entry.objects[next++]),
                       remap);
        }
    }
}

void CloneRecycler::Clear() {
    // Children before parents, as a scene frees its objects.
    for (Entry& entry : entries) {
        while (!entry.nodes.empty()) {
            entry.nodes.pop_back();
        }
    }
    entries.clear();
    spareEntries.clear();
    shapes.clear();
    // The index points into entries, so it must not outlast them; the next TakeOut starts a new
    // entry.
    incoming = -1;
}

}  // namespace engine
