#pragma once
// Copies reflected fields between two things of the same type, passing every reference
// through `remap` (so references inside a cloned hierarchy can point into the clone).

#include <functional>

#include "platform/core/Reflection.h"

namespace engine {

class Component;

using RemapFn = std::function<Object*(Object* target)>;

void CopyField(const FieldType& type, void* dst, const void* src, const RemapFn& remap);
void CopyFields(Component& src, Component& dst, const RemapFn& remap);

}  // namespace engine
