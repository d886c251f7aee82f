#pragma once
// Definitions behind FieldTypeOf<T>() that need complete GameObject and Component types.
// Included at the end of GameObject.h; game code never includes it directly.

#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"

namespace engine {

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::MakeFieldType<T>();
    return type;
}

namespace detail {

template <class T>
bool SetRefErased(void* field, Object* target) {
    auto& ref = *static_cast<Ref<T>*>(field);
    if (target == nullptr) {
        ref = nullptr;
        return true;
    }
    if (auto* typed = dynamic_cast<T*>(target)) {
        ref = typed;
        return true;
    }
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            if (T* component = object->template GetComponent<T>()) {
                ref = component;
                return true;
            }
        }
    } else {
        if (auto* component = dynamic_cast<Component*>(target)) {
            ref = &component->gameObject();
            return true;
        }
    }
    return false;
}

}  // namespace detail
}  // namespace engine
