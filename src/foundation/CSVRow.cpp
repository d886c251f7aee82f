/*
 * Packs row keys into one integer and splits bracketed list cells; the loading hooks here only
 * stand in for those of derived kinds. SetKey and SetKey2 write the same integer, so the later
 * call wins.
 */
#include "foundation/CSVRow.h"

#include <utility>

#include "platform/core/Log.h"

namespace Quorvel {

std::int32_t CSVRow::CombineKeys(std::int32_t key1, std::int32_t key2) {
    // Unsigned arithmetic keeps the shift and the sum defined for negative keys: (2, 5) gives 2 *
    // 65536 + 5 = 131077.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(key1) << 16) +
                                     static_cast<std::uint32_t>(key2));
}

void CSVRow::SetKey(std::int32_t key1) {
    m_keyInt = key1;
}

void CSVRow::SetKeyStr(std::string keyStr) {
    m_keyStr = std::move(keyStr);
}

void CSVRow::SetKey2(std::int32_t key1, std::int32_t key2) {
    m_keyInt = CombineKeys(key1, key2);
}

void CSVRow::Parser(const CSVDataRow& /*rowData*/, int /*row*/) {}

std::unique_ptr<CSVRow> CSVRow::copy() const {
    engine::Log::Info("Error!!!!! can't call the base configitem copy.\n");
    return nullptr;
}

std::vector<std::string> CSVRow::parserStringArray(const std::string& strArray, int nArraySize) {
    const std::size_t size = nArraySize > 0 ? static_cast<std::size_t>(nArraySize) : 0;
    if (strArray.size() < 3 || strArray.front() != '[' || strArray.back() != ']') {
        return std::vector<std::string>(size);
    }
    std::vector<std::string> pieces(1);
    for (std::size_t i = 1; i + 1 < strArray.size(); ++i) {
        if (strArray[i] == ',') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(strArray[i]);
        }
    }
    // Adjacent commas keep an empty piece, so "[a,,c]" has three; asked for two, it gives two
    // empty strings, not a shortened list.
    if (pieces.size() != size) {
        return std::vector<std::string>(size);
    }
    return pieces;
}

}  // namespace Quorvel
