#pragma once
// Base of the typed configuration rows: an integer key for lookups by key, an optional name key
// for lookups by name, and the two hooks a row kind overrides to be loaded from a table.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CSVDataRow.h"

namespace Quorvel {

class CSVRow {
  public:
    CSVRow() = default;
    virtual ~CSVRow() = default;
    CSVRow(const CSVRow&) = delete;
    CSVRow& operator=(const CSVRow&) = delete;

    void SetKey(std::int32_t key1);
    void SetKeyStr(std::string keyStr);
    // key1 in the upper 16 bits, key2 in the lower 16, in wrapping 32-bit arithmetic: values
    // outside 0..65535 overlap unchecked.
    void SetKey2(std::int32_t key1, std::int32_t key2);
    std::int32_t KeyValue() const { return m_keyInt; }
    // The key SetKey2(key1, key2) gives.
    static std::int32_t CombineKeys(std::int32_t key1, std::int32_t key2);

    // Fills this row from a parsed data line; `row` is the line's 0-based index. Does nothing.
    virtual void Parser(const CSVDataRow& rowData, int row);
    // A new, empty row of the same kind. The base logs an error line and returns nullptr.
    virtual std::unique_ptr<CSVRow> copy() const;

    // "[a,b,c]" -> its nArraySize comma-separated pieces; nArraySize empty strings when the text
    // is not bracketed or holds another number of pieces.
    static std::vector<std::string> parserStringArray(const std::string& strArray, int nArraySize);

    // Set only through SetKeyStr; a row without one never matches a lookup by name.
    std::optional<std::string> m_keyStr;

  private:
    std::int32_t m_keyInt = 0;
};

}  // namespace Quorvel
