/*
 * Keeps an object's tag, layer, active state and component list in step with the scene and the
 * engine that track them. A setter first updates the object's own state or checks its input, then
 * tells the scene, the transform or the engine. Active state is held twice, as the object's own
 * flag and as the result over its parents, and RefreshActiveInHierarchy derives the second from
 * the first.
 */
#include "platform/core/GameObject.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {}  // namespace

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), owningScene(&scene), xform(*this) {}

GameObject::~GameObject() = default;

Engine* GameObject::engine() const {
    return owningScene->engine();
}

void GameObject::SetTag(std::string_view tag) {
    // With no current engine there are no settings to check against, so the tag is accepted
    // unchecked.
    if (Engine* e = Engine::Current(); e != nullptr && !e->settings().HasTag(tag)) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        assert(false && "SetTag: add the tag to assets/ProjectSettings.json first");
        return;
    }
    owningScene->Retag(*this, tag);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < ProjectSettings::kMaxLayers && "SetLayer: layer index 0..31");
    if (layer != layerIndex) {
        layerIndex = layer;
        // Layer changes matter to physics (collision matrix), which watches revisions.
        xform.MarkDirty();
    }
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value) {
        return;
    }
    activeFlag = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = xform.parent();
    // A root has no parent to ask, so its scene being live takes the parent's place.
    const bool should = activeFlag && (parent != nullptr ? parent->gameObject().activeInTree
                                                         : owningScene->IsLive());
    // Switching on a child below an inactive parent ends here: its own flag is now true, but the
    // result stays false.
    if (should == activeInTree) {
        return;
    }
    Engine* running = engine();
    if (running != nullptr) {
        EngineInternal::ApplyActivation(*running, *this, should);
        return;
    }
    // Outside a running scene only the flags change: this object and the descendants whose
    // own flag is on.
    auto setFlags = [should](auto&& self, GameObject& node) -> void {
        node.activeInTree = should;
        for (Transform* child : node.transform().children()) {
            // A child whose own flag is off is already inactive in the tree, and so is everything
            // below it.
            if (child->gameObject().activeSelf()) {
                self(self, child->gameObject());
            }
        }
    };
    setFlags(setFlags, *this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component != nullptr);
    // The owner is set before the engine hears of the component, since Component::GetComponent
    // goes through it.
    component->owner = this;
    Component& ref = *component;
    componentKeys.push_back(ref.TypeKey());
    componentList.push_back(std::move(component));
    if (Engine* running = engine()) {
        EngineInternal::OnComponentAdded(*running, ref);
    }
    return ref;
}

void GameObject::EraseComponent(const Component* component) {
    for (std::size_t i = 0; i < componentList.size(); ++i) {
        if (componentList[i].get() == component) {
            // Both lists must lose the same index, or GetComponent would match a key to the wrong
            // component.
            componentKeys.erase(componentKeys.begin() + static_cast<std::ptrdiff_t>(i));
            componentList.erase(componentList.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace engine
