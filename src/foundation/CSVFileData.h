#pragma once
// One loaded configuration table: its typed rows in file order, owned here.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/CSVRow.h"

namespace Quorvel {

class CSVFileData {
  public:
    void AddRow(std::unique_ptr<CSVRow> row);
    // Throws std::out_of_range for an index outside the table.
    const CSVRow& GetRowByIndex(int index) const;
    // The first row in file order with that integer key; nullptr when none.
    const CSVRow* GetRowByKey(std::int32_t keyValue) const;
    // The first row whose name key equals `name` exactly; nullptr when none.
    const CSVRow* GetRowByName(std::string_view name) const;
    int GetRowCount() const { return static_cast<int>(m_csvRows.size()); }

  private:
    std::vector<std::unique_ptr<CSVRow>> m_csvRows;
};

}  // namespace Quorvel
