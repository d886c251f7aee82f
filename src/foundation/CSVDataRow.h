#pragma once
// One data line of a parsed CSV table: its cells by column name, as text, integer or float.
// Columns are matched by exact, case-sensitive equality of the whole name; the first column of
// that name wins. A missing column logs and throws std::out_of_range; a cell that is not a
// number throws std::invalid_argument, a number outside the type's range std::overflow_error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class CSVDataRow {
  public:
    std::string GetValue(std::string_view header) const;
    // Empty cell reads 0. Decimal digits with an optional sign, surrounded by blanks, tabs,
    // carriage returns or line feeds.
    std::int32_t GetIntValue(std::string_view header) const;
    // Empty cell reads 0. C-locale format: optional sign, digits with optional "," group
    // separators, optional "." fraction, optional exponent; surrounding white space allowed.
    float GetFloatValue(std::string_view header) const;
    std::string GetStringValue(std::string_view header) const;

    std::vector<std::string> headers;
    std::vector<std::string> values;  // always as many as headers

  private:
    // Index of the column, or -1.
    int FindColumn(std::string_view header) const;
    // The cell for a number getter; logs the name and every column, then throws, when missing.
    const std::string& NumberCell(std::string_view header, std::string_view logPrefix) const;
};

}  // namespace Quorvel
