/*
 * Keeps a table's rows and finds them by position, integer key or name. The keyed lookups walk the
 * rows from the front, so their cost grows with the table and an earlier row hides a later
 * duplicate.
 */
#include "foundation/CSVFileData.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Quorvel {

void CSVFileData::AddRow(std::unique_ptr<CSVRow> row) {
    m_csvRows.push_back(std::move(row));
}

const CSVRow& CSVFileData::GetRowByIndex(int index) const {
    if (index < 0 || index >= GetRowCount()) {
        throw std::out_of_range("config row index " + std::to_string(index) + " outside 0.." +
                                std::to_string(GetRowCount() - 1));
    }
    return *m_csvRows[static_cast<std::size_t>(index)];
}

const CSVRow* CSVFileData::GetRowByKey(std::int32_t keyValue) const {
    for (const std::unique_ptr<CSVRow>& row : m_csvRows) {
        if (row->KeyValue() == keyValue) {
            return row.get();
        }
    }
    return nullptr;
}

const CSVRow* CSVFileData::GetRowByName(std::string_view name) const {
    for (const std::unique_ptr<CSVRow>& row : m_csvRows) {
        // The optional is tested before it is read, so a row without a name is skipped even when
        // the name asked for is empty.
        if (row->m_keyStr && *row->m_keyStr == name) {
            return row.get();
        }
    }
    return nullptr;
}

}  // namespace Quorvel
