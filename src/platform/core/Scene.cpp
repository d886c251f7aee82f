/*
 * Keeps the objects of a scene in one owning list, beside an index from tag to raw pointers that
 * lets tag lookups visit only the carriers. An object stores its place in both, as sceneIndex and
 * tagSlot, so taking it out costs a swap with the last entry instead of a scan. Creating and
 * adopting append to the list and then go through Retag; Remove and Release call Unindex before
 * the object leaves the list. Order in both lists therefore shifts once something in the middle is
 * taken out.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, Engine* engine) : sceneName(std::move(name)), owner(engine) {}

Scene::~Scene() {
    // The index holds raw pointers, so it goes before the objects they point at.
    tagIndex.clear();
    // Children before parents, so no transform points at a freed parent while freeing.
    while (!objectList.empty()) {
        objectList.pop_back();
    }
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.sceneIndex = static_cast<int>(objectList.size());
    objectList.push_back(std::move(object));
    Retag(ref, ref.tagName);
    if (parent != nullptr) {
        ref.transform().SetParent(parent, false);
    }
    // Comes after SetParent, since being active in the hierarchy depends on the ancestors too.
    ref.RefreshActiveInHierarchy();
    return ref;
}

// Neither parents the object nor refreshes its hierarchy state; the caller switches it on when it
// is complete.
GameObject& Scene::CreateDetached(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.activeFlag = false;
    ref.sceneIndex = static_cast<int>(objectList.size());
    objectList.push_back(std::move(object));
    Retag(ref, ref.tagName);
    return ref;
}

// Unindex has to run first, because it finds the old list through the old tagName. An object that
// already carries `tag` just moves to the end of its list.
void Scene::Retag(GameObject& object, std::string_view tag) {
    Unindex(object);
    if (object.tagName != tag) {
        object.tagName.assign(tag);
    }
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end()) {
        it = tagIndex.emplace(std::string(tag), std::vector<GameObject*>{}).first;
    }
    object.tagSlot = static_cast<int>(it->second.size());
    it->second.push_back(&object);
}

void Scene::ReserveTagged(std::string_view tag, std::size_t count) {
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end()) {
        it = tagIndex.emplace(std::string(tag), std::vector<GameObject*>{}).first;
    }
    // `count` is the total, not an addition: with 10 carriers, a count of 50 leaves room for 40
    // more.
    it->second.reserve(count);
}

// A negative tagSlot marks an object that is in no list, so a second call does nothing. Taking A
// out of [A, B, C] moves C into slot 0 and leaves [C, B].
void Scene::Unindex(GameObject& object) {
    if (object.tagSlot < 0) {
        return;
    }
    auto it = tagIndex.find(object.tagName);
    if (it != tagIndex.end()) {
        // Swap-remove, keeping the moved object's slot right.
        std::vector<GameObject*>& list = it->second;
        const auto slot = static_cast<std::size_t>(object.tagSlot);
        if (slot + 1 != list.size()) {
            list[slot] = list.back();
            list[slot]->tagSlot = static_cast<int>(slot);
        }
        list.pop_back();
    }
    object.tagSlot = -1;
}

// Returns the live list, which Retag, Remove and Release change; a loop that does any of these
// needs a copy.
const std::vector<GameObject*>& Scene::ObjectsWithTag(std::string_view tag) const {
    static const std::vector<GameObject*> none;
    auto it = tagIndex.find(tag);
    return it == tagIndex.end() ? none : it->second;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objectList) {
        if (object->transform().parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (GameObject* object : ObjectsWithTag(tag)) {
        if (object->activeInHierarchy() && !object->IsDestroying()) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* object : ObjectsWithTag(tag)) {
        if (object->activeInHierarchy() && !object->IsDestroying()) {
            found.push_back(object);
        }
    }
    return found;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objectList) {
        if (object->activeInHierarchy() && !object->IsDestroying() && object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Remove(GameObject& object) {
    const auto index = static_cast<std::size_t>(object.sceneIndex);
    Unindex(object);
    object.transform().DetachFromParent();
    // The children stay in the scene and become roots. Their pointers are written directly,
    // leaving childList untouched until the loop over it ends.
    for (Transform* child : object.transform().children()) {
        child->parentTransform = nullptr;
    }
    object.transform().childList.clear();
    // Swap-remove, keeping indices right.
    if (index + 1 != objectList.size()) {
        std::swap(objectList[index], objectList.back());
        objectList[index]->sceneIndex = static_cast<int>(index);
    }
    objectList.pop_back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object, bool detach) {
    const auto index = static_cast<std::size_t>(object.sceneIndex);
    Unindex(object);
    if (detach) {
        object.transform().DetachFromParent();
    }
    if (index + 1 != objectList.size()) {
        std::swap(objectList[index], objectList.back());
        objectList[index]->sceneIndex = static_cast<int>(index);
    }
    std::unique_ptr<GameObject> owned = std::move(objectList.back());
    objectList.pop_back();
    // Marks the object as being in no scene list; tagName stays, but Unindex has already taken it
    // out of the index.
    owned->sceneIndex = -1;
    return owned;
}

// Expects an object from Release, whose tagSlot is -1, so Retag only adds it to the list of `tag`.
void Scene::Adopt(std::unique_ptr<GameObject> object, std::string_view tag) {
    GameObject& ref = *object;
    ref.sceneIndex = static_cast<int>(objectList.size());
    objectList.push_back(std::move(object));
    Retag(ref, tag);
}

}  // namespace engine
