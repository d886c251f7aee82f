/*
 * Keeps item counts as a short list searched from the front, one entry per type. AddElement raises
 * the entry that Find returns or appends a new one, which is what keeps types unique.
 */
#include "items/Backpack.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Log.h"

// The result points into the vector, so it is good only until the next entry is appended.
const BackpackElementInfo* Backpack::Find(backpack_element_type elementType) const {
    for (const BackpackElementInfo& info : elementInfoList) {
        if (info.elementType == elementType) {
            return &info;
        }
    }
    return nullptr;
}

// Shares the const search; the cast gives back write access this non-const object already has.
BackpackElementInfo* Backpack::Find(backpack_element_type elementType) {
    return const_cast<BackpackElementInfo*>(std::as_const(*this).Find(elementType));
}

std::int32_t Backpack::GetElementCount(backpack_element_type elementType) const {
    const BackpackElementInfo* info = Find(elementType);
    return info != nullptr ? info->elementCount : 0;
}

void Backpack::AddElement(backpack_element_type elementType, std::int32_t elementCount) {
    if (BackpackElementInfo* info = Find(elementType)) {
        info->elementCount += elementCount;
        engine::Log::Debug("AddElement type=" + std::to_string(static_cast<int>(elementType)) +
                           ",count=" + std::to_string(info->elementCount) + " !!!");
        return;
    }
    elementInfoList.push_back(BackpackElementInfo{elementType, elementCount});
}

void Backpack::RemoveElement(backpack_element_type elementType, std::int32_t elementCount) {
    if (BackpackElementInfo* info = Find(elementType)) {
        // Taking 5 from 3 gives max(0, -2), so 0 is stored.
        info->elementCount = std::max(0, info->elementCount - elementCount);
    }
}
