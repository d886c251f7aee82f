#pragma once
// A parsed CSV text: the column names of its header line and one row per data line.

#include <string>
#include <vector>

#include "foundation/CSVDataRow.h"

namespace Quorvel {

struct CSVDataTable {
    std::vector<std::string> headers;  // empty for an empty text
    std::vector<CSVDataRow> rows;      // in file order
};

}  // namespace Quorvel
