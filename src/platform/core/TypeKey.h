#pragma once
// A key unique to each type: the address of one object per type, the same in every
// translation unit (as for any inline function's static). Comparing two is one instruction,
// where a type_index is hashed from the type's name.

namespace engine {

template <class T>
const void* TypeKeyOf() {
    static constexpr char key = 0;
    return &key;
}

}  // namespace engine
