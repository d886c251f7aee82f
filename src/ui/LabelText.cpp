/*
 * Formats integers with std::to_chars in a stack buffer and appends them to the label's string,
 * which each setter first clears or overwrites with its prefix.
 */
#include "ui/LabelText.h"

#include <charconv>

namespace LabelText {

namespace {

// Room for a 32-bit integer with its sign.
constexpr int kDigits = 12;

void AppendNumber(std::string& out, std::int32_t value) {
    char digits[kDigits];
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    const std::to_chars_result written = std::to_chars(digits, digits + kDigits, value);
    out.append(digits, written.ptr);
}

}  // namespace

void SetNumber(engine::Label& label, std::string_view prefix, std::int32_t value) {
    label.text.assign(prefix);
    AppendNumber(label.text, value);
}

void SetFraction(engine::Label& label, std::int32_t numerator, std::int32_t denominator) {
    label.text.clear();
    AppendNumber(label.text, numerator);
    label.text.push_back('/');
    AppendNumber(label.text, denominator);
}

void ShowNumber(engine::Label& label, std::int32_t value, std::optional<std::int32_t>& shown) {
    // An empty optional differs from every value, so the first call writes even a 0.
    if (shown != value) {
        SetNumber(label, {}, value);
        shown = value;
    }
}

}  // namespace LabelText
