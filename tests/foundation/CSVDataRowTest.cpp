/*
 * Fixes how a row finds a cell by its column name and turns it into a number or text. The number
 * tests put one cell at a time into a row and expect a value or one of two exceptions. The lookup
 * tests cover repeated, empty and missing columns, down to the exact log lines. A row is two
 * parallel lists: a header's index is also the index of its value.
 */
#include "foundation/CSVDataRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace {

using Quorvel::CSVDataRow;

// The column is called "N", which the number tests ask for.
CSVDataRow OneCell(const std::string& cell) {
    CSVDataRow row;
    row.headers = {"N"};
    row.values = {cell};
    return row;
}

// `Format` stands for `std::invalid_argument` and `Overflow` for `std::overflow_error`. Neither
// derives from the other, so a test can't pass with the wrong one.
enum class Outcome { Value, Format, Overflow };

template <class T>
struct NumberCase {
    std::string cell;
    Outcome outcome;
    // Rows that expect an exception leave this out.
    T value = 0;
};

TEST(CSVDataRowNumbers, IntegerConversion) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // An empty cell reads as 0, but one with only a space is a format error. Space around a number
    // is dropped, space inside it is not. The form is judged before the range: twenty nines
    // overflow, yet the same digits followed by "x" are a format error.
    const std::vector<NumberCase<std::int32_t>> cases = {
        {"", Outcome::Value, 0},
        {"42", Outcome::Value, 42},
        {" \t-7\r\n", Outcome::Value, -7},
        {"+3", Outcome::Value, 3},
        {"007", Outcome::Value, 7},
        {"2147483647", Outcome::Value, kMax},
        {"-2147483648", Outcome::Value, kMin},
        {"abc", Outcome::Format},
        {"1.5", Outcome::Format},
        {" ", Outcome::Format},
        {"-", Outcome::Format},
        {"--1", Outcome::Format},
        {"1 2", Outcome::Format},
        {"0x10", Outcome::Format},
        {"99999999999999999999x", Outcome::Format},
        {"2147483648", Outcome::Overflow},
        {"-2147483649", Outcome::Overflow},
        {"99999999999999999999", Outcome::Overflow},
    };
    for (const auto& c : cases) {
        const CSVDataRow row = OneCell(c.cell);
        switch (c.outcome) {
            case Outcome::Value:
                EXPECT_EQ(row.GetIntValue("N"), c.value) << "cell: " << c.cell;
                break;
            case Outcome::Format:
                EXPECT_THROW(row.GetIntValue("N"), std::invalid_argument) << "cell: " << c.cell;
                break;
            case Outcome::Overflow:
                EXPECT_THROW(row.GetIntValue("N"), std::overflow_error) << "cell: " << c.cell;
                break;
        }
    }
}

TEST(CSVDataRowNumbers, FloatConversion) {
    // A comma is skipped after a digit, but ",5" fails. "nan", "inf" and "0x1p3", which C's
    // `strtof` accepts, are format errors. The largest float is about 3.4e38, so -3.5e38 is just
    // outside. The last exponent doesn't fit in 32 bits itself and still has to count as an
    // overflow, not as a bad format.
    const std::vector<NumberCase<float>> cases = {
        {"", Outcome::Value, 0.0f},
        {"1.5", Outcome::Value, 1.5f},
        {" -2.25e1\r", Outcome::Value, -22.5f},
        {"+1E-2", Outcome::Value, 0.01f},
        {".5", Outcome::Value, 0.5f},
        {"5.", Outcome::Value, 5.0f},
        {"1,234.5", Outcome::Value, 1234.5f},  // group separators
        {"1,5", Outcome::Value, 15.0f},        // "," is never a decimal separator
        {"1e-60", Outcome::Value, 0.0f},       // too small to represent reads as zero
        {"abc", Outcome::Format},
        {"1.2.3", Outcome::Format},
        {"e5", Outcome::Format},
        {"1e", Outcome::Format},
        {",5", Outcome::Format},
        {"nan", Outcome::Format},
        {"inf", Outcome::Format},
        {"0x1p3", Outcome::Format},
        {" ", Outcome::Format},
        {"1e39", Outcome::Overflow},
        {"-3.5e38", Outcome::Overflow},
        {"0.0001e99999999999", Outcome::Overflow},
    };
    for (const auto& c : cases) {
        const CSVDataRow row = OneCell(c.cell);
        switch (c.outcome) {
            case Outcome::Value:
                // Allows a few units in the last place, since values such as 0.01 have no exact
                // binary form.
                EXPECT_FLOAT_EQ(row.GetFloatValue("N"), c.value) << "cell: " << c.cell;
                break;
            case Outcome::Format:
                EXPECT_THROW(row.GetFloatValue("N"), std::invalid_argument) << "cell: " << c.cell;
                break;
            case Outcome::Overflow:
                EXPECT_THROW(row.GetFloatValue("N"), std::overflow_error) << "cell: " << c.cell;
                break;
        }
    }
}

// With "Id" listed twice the first one gives 1 and the second is never reached. An empty text cell
// is a valid result, not a missing one, and "id" does not match "Id" because case counts.
TEST(CSVDataRowLookup, FirstExactColumnWins) {
    CSVDataRow row;
    row.headers = {"Id", "Name", "Id"};
    row.values = {"1", "", "2"};
    EXPECT_EQ(row.GetIntValue("Id"), 1);
    EXPECT_EQ(row.GetValue("Name"), "");
    EXPECT_EQ(row.GetStringValue("Name"), "");
    EXPECT_THROW(row.GetValue("id"), std::out_of_range);
}

// The number getters name themselves and then list each header, one per line; the two text getters
// log a single line. Whole lists are compared, so an extra line from a getter that calls another
// would fail.
TEST(CSVDataRowLookup, MissingColumnLogsThenThrowsOutOfRange) {
    CSVDataRow row;
    row.headers = {"SoundID", "File"};
    row.values = {"1", "a"};
    engine::LogCapture log;

    EXPECT_THROW(row.GetIntValue("Volume"), std::out_of_range);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"GetIntValue: header not found=> Volume",
                                                   "====>SoundID", "====>File"}));
    // Starts each getter with an empty list, so its lines can be compared alone.
    log.Clear();
    EXPECT_THROW(row.GetFloatValue("Volume"), std::out_of_range);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"GetFloatValue: header not found=> Volume",
                                                   "====>SoundID", "====>File"}));
    log.Clear();
    EXPECT_THROW(row.GetValue("Volume"), std::out_of_range);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"header not found: Volume"}));
    log.Clear();
    EXPECT_THROW(row.GetStringValue("Volume"), std::out_of_range);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"GetStringValue: header not found=> Volume"}));
    // A missing column is logged as ordinary lines, not as an error.
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
