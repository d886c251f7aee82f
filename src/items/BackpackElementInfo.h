#pragma once
// One backpack entry: how many items of one type the player holds.

#include <cstdint>

#include "platform/core/Reflection.h"
#include "world/GameEnums.h"

struct BackpackElementInfo {
    void Reflect(engine::FieldVisitor& v) {
        v("elementType", elementType);
        v("elementCount", elementCount);
    }

    backpack_element_type elementType = backpack_element_type_gold;
    std::int32_t elementCount = 0;  // may go negative through AddElement; removal stops at 0
};
