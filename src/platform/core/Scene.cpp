#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, Engine* engine) : sceneName(std::move(name)), owner(engine) {}

Scene::~Scene() {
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
    if (parent != nullptr) {
        ref.transform().SetParent(parent, false);
    }
    ref.RefreshActiveInHierarchy();
    return ref;
}

GameObject& Scene::CreateDetached(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.activeFlag = false;
    ref.sceneIndex = static_cast<int>(objectList.size());
    objectList.push_back(std::move(object));
    return ref;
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
    for (const auto& object : objectList) {
        if (object->activeInHierarchy() && !object->IsDestroying() && object->CompareTag(tag)) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objectList) {
        if (object->activeInHierarchy() && !object->IsDestroying() && object->CompareTag(tag)) {
            found.push_back(object.get());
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
    object.transform().DetachFromParent();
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

}  // namespace engine
