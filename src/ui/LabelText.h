#pragma once
// Writing numbers into labels without building strings: the text is formatted in place into
// the label's own string, whose capacity is kept, so a label that changes every frame does
// not allocate once its string has grown to the longest text it shows.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/Label.h"

namespace LabelText {

// `prefix` followed by `value` as a plain decimal integer ("WAVE " and 2 give "WAVE 2").
void SetNumber(engine::Label& label, std::string_view prefix, std::int32_t value);
// Two plain decimal integers joined by a slash, no spaces (7 and 30 give "7/30").
void SetFraction(engine::Label& label, std::int32_t numerator, std::int32_t denominator);
// `value` as a plain decimal integer, written only when it differs from `shown`, which then
// holds it (empty: nothing written yet).
void ShowNumber(engine::Label& label, std::int32_t value, std::optional<std::int32_t>& shown);

}  // namespace LabelText
