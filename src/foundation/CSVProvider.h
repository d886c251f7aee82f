#pragma once
// The game's CSV dialect: a line feed always ends a line (no quoted line breaks), empty lines are
// skipped, quoted fields with doubled quotes are understood, nothing is trimmed, and an
// unbalanced quote is resolved by splitting the rest of the line from its right end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSVDataTable.h"

namespace engine {
class Resources;
}

namespace Quorvel {

class CSVProvider {
  public:
    // Loads the text resource (the path without ".csv") from `resources`; nullopt when there
    // is no such resource or its text is empty.
    static std::optional<CSVDataTable> ParserCsvWithFile(const engine::Resources& resources,
                                                         std::string_view csvFilePath);
    // The first non-empty line names the columns. Throws std::invalid_argument naming the
    // 1-based line number when a data line has fewer fields than the header line; extra
    // fields are dropped.
    static CSVDataTable ParserCsvWithText(std::string_view csv);
    static std::vector<std::string> FromCsvLine(std::string_view csv);
    // "[1,,3]" -> "1", "", "3": brackets removed, split at every comma, empty pieces kept.
    static std::vector<std::string> ParserArrayLine(std::string_view arrayLine);

  private:
    static std::string ReplaceQuote(std::string_view csvValue);
};

}  // namespace Quorvel
