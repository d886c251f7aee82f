#pragma once
// std::from_chars for every target: the browser build's C++ library (libc++ 13) has no
// floating-point from_chars, so floats and doubles are read there through strtof/strtod with
// from_chars' rules kept (the C format, no leading space or '+', no hex; a value out of range
// leaves `value` as it was and says result_out_of_range). Integers go straight to std.

#include <charconv>
#include <type_traits>

namespace engine {

std::from_chars_result FromCharsFloat(const char* first, const char* last, float& value);
std::from_chars_result FromCharsFloat(const char* first, const char* last, double& value);

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return FromCharsFloat(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace engine
