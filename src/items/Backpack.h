#pragma once
// The player's item counts for one game scene (gold chips, stored health packs). Entries are
// created on the first addition of their type, in that order, and never removed. The backpack
// never refuses a removal: callers check the count first.

#include <cstdint>
#include <vector>

#include "items/BackpackElementInfo.h"
#include "platform/core/Component.h"
#include "world/GameEnums.h"

class Backpack : public engine::Behaviour {
    NF_COMPONENT(Backpack)
  public:
    // 0 for a type never added.
    std::int32_t GetElementCount(backpack_element_type elementType) const;
    // Adds without a limit or sign check; logs the new count of an existing entry.
    void AddElement(backpack_element_type elementType, std::int32_t elementCount);
    // Takes away down to 0 at most; a type never added is left alone.
    void RemoveElement(backpack_element_type elementType, std::int32_t elementCount);

  private:
    BackpackElementInfo* Find(backpack_element_type elementType);
    const BackpackElementInfo* Find(backpack_element_type elementType) const;

    std::vector<BackpackElementInfo> elementInfoList;  // runtime state, empty at scene start
};
