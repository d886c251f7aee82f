/*
 * Holds the scene's pick-up templates and clones one on request; an earlier template in the list
 * hides later ones of the same type.
 */
#include "items/DropManager.h"

#include "platform/core/Engine.h"

engine::Ref<DropManager> DropManager::instance;

void DropManager::Reflect(engine::FieldVisitor& v) {
    v("dropElementList", dropElementList);
}

void DropManager::OnCreate() {
    instance = this;
}

void DropManager::DropElement(backpack_element_type elementType, std::int32_t nCount,
                              engine::Vec3 dropPos) {
    (void)nCount;
    // The leading :: is needed because inside this class the plain name DropElement means the
    // method.
    for (const engine::Ref<::DropElement>& entry : dropElementList) {
        const ::DropElement* element = entry.Get();
        if (element == nullptr) {
            continue;
        }
        if (element->elementType == elementType) {
            const engine::GameObject& original = element->gameObject();
            engine().Instantiate(original, dropPos, original.transform().rotation());
            return;
        }
    }
}
