#pragma once
// One row of the sound table: a sound_type id (also the row's key) and the resource path of its
// audio clip. Loaded through the registry's row factory; it has no copy() of its own.

#include <cstdint>
#include <string>

#include "foundation/CSVRow.h"

namespace Quorvel {

class SoundConfig : public CSVRow {
  public:
    // Reads the columns "SoundID" and "File"; a missing column throws std::out_of_range.
    void Parser(const CSVDataRow& rowData, int row) override;

    std::int32_t m_nType = 0;
    std::string m_strPath;  // no extension, as the resource loader takes it
};

}  // namespace Quorvel
