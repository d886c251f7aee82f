/*
 * Reads the cells of one table row by column name, as text, integer or float. A getter finds the
 * header's position and uses it as the index into `values`, so a row needs a value for each
 * header. A missing column is logged and thrown as out_of_range. Empty number cells read as 0;
 * other number cells go through ParseInt32 or ParseFloat, which throw invalid_argument for
 * malformed text and overflow_error for a value too large for the type.
 */
#include "foundation/CSVDataRow.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace Quorvel {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Blank, tab, line feed, vertical tab, form feed, carriage return.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Describe(std::string_view cell, std::string_view header) {
    return "\"" + std::string(cell) + "\" in column " + std::string(header);
}

std::int32_t ParseInt32(std::string_view cell, std::string_view header) {
    const std::string_view text = TrimWhite(cell);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Reached by blank text and by a sign with nothing after it.
    if (i == text.size()) {
        throw std::invalid_argument(Describe(cell, header) + " is not an integer");
    }
    // 2147483648, one more than the largest 32-bit integer, is the magnitude of the smallest one,
    // so it is accepted with a minus sign only.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            throw std::invalid_argument(Describe(cell, header) + " is not an integer");
        }
        // Past the limit the digits are still checked but no longer added, so `magnitude` cannot
        // overflow its 64 bits, and "99999999999x" is reported as not an integer rather than as
        // out of range.
        if (!tooLarge) {
            magnitude = magnitude * 10 + (text[i] - '0');
            tooLarge = magnitude > limit;
        }
    }
    if (tooLarge || (!negative && magnitude == limit)) {
        throw std::overflow_error(Describe(cell, header) + " is outside the 32-bit range");
    }
    // Negated while still 64 bits wide, since 2147483648 does not fit in 32 bits before the sign
    // is applied.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

float ParseFloat(std::string_view cell, std::string_view header) {
    const std::string_view text = TrimWhite(cell);
    const auto notANumber = [&] {
        return std::invalid_argument(Describe(cell, header) + " is not a number");
    };
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Rebuilt without sign and group separators for from_chars, which reads the C format.
    std::string plain;
    std::size_t integerDigits = 0;
    // Commas are dropped wherever they stand after the first integer digit, without checking
    // groups of three: "1,234.5" becomes "1234.5" and "1,2" becomes "12", while ",5" is refused.
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && integerDigits > 0))) {
        if (text[i] != ',') {
            plain.push_back(text[i]);
            ++integerDigits;
        }
        ++i;
    }
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        plain.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            plain.push_back(text[i]);
            ++fractionDigits;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." get past this check; ".",
    // "inf" and "nan" do not.
    if (integerDigits + fractionDigits == 0) {
        throw notANumber();
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            plain.push_back(text[i]);
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            plain.push_back(text[i]);
            // The counter stops growing once it reaches a billion, so a very long exponent cannot
            // overflow it; `plain` still receives every digit.
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        // An exponent mark needs digits after it: "1e" and "1e+" are refused.
        if (i == exponentStart) {
            throw notANumber();
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    // Anything left over, such as the unit in "1.5kg", makes the whole cell invalid.
    if (i != text.size()) {
        throw notANumber();
    }

    float value = 0.0f;
    const auto [end, error] = engine::FromChars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Tell a too large value from one too small to represent: the decimal order of the
        // first non-zero digit.
        std::int64_t order = exponent + static_cast<std::int64_t>(integerDigits) - 1;
        // Each zero before the first non-zero digit lowers the order by one. "0.001e-50" starts at
        // -50 and ends at -53, so it is too small and becomes 0; "1e40" stays at 40 and throws.
        for (const char c : plain) {
            if (c == 'e') {
                break;
            }
            if (c >= '1' && c <= '9') {
                break;
            }
            if (c == '0') {
                --order;
            }
        }
        if (order >= 0) {
            throw std::overflow_error(Describe(cell, header) + " is outside the float range");
        }
        value = 0.0f;
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        throw notANumber();
    }
    // The sign was kept out of `plain` and is applied last.
    return negative ? -value : value;
}

}  // namespace

// Names must match exactly, case and blanks included; of two equal headers the first is found.
int CSVDataRow::FindColumn(std::string_view header) const {
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (headers[i] == header) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string CSVDataRow::GetValue(std::string_view header) const {
    const int column = FindColumn(header);
    if (column < 0) {
        engine::Log::Info("header not found: " + std::string(header));
        throw std::out_of_range("header not found: " + std::string(header));
    }
    return values[static_cast<std::size_t>(column)];
}

// On a missing column it also logs the headers the row does have, so a misspelt name shows up. The
// returned reference points into this row's `values` and is good only while they stay unchanged.
const std::string& CSVDataRow::NumberCell(std::string_view header,
                                          std::string_view logPrefix) const {
    const int column = FindColumn(header);
    if (column < 0) {
        engine::Log::Info(std::string(logPrefix) + std::string(header));
        for (const std::string& name : headers) {
            engine::Log::Info("====>" + name);
        }
        throw std::out_of_range("header not found: " + std::string(header));
    }
    return values[static_cast<std::size_t>(column)];
}

std::int32_t CSVDataRow::GetIntValue(std::string_view header) const {
    const std::string& cell = NumberCell(header, "GetIntValue: header not found=> ");
    // Only a truly empty cell counts as 0: one holding just blanks reaches ParseInt32, is trimmed
    // to nothing and throws.
    return cell.empty() ? 0 : ParseInt32(cell, header);
}

float CSVDataRow::GetFloatValue(std::string_view header) const {
    const std::string& cell = NumberCell(header, "GetFloatValue: header not found=> ");
    // As with integers, a cell of blanks is not empty and makes ParseFloat throw.
    return cell.empty() ? 0.0f : ParseFloat(cell, header);
}

std::string CSVDataRow::GetStringValue(std::string_view header) const {
    const int column = FindColumn(header);
    if (column < 0) {
        engine::Log::Info("GetStringValue: header not found=> " + std::string(header));
        throw std::out_of_range("header not found: " + std::string(header));
    }
    // Returned as a copy and untrimmed, so blanks around the text remain.
    return values[static_cast<std::size_t>(column)];
}

}  // namespace Quorvel
