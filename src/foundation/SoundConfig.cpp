/*
 * Reads one sound row; the key is set last, from the id just read.
 */
#include "foundation/SoundConfig.h"

namespace Quorvel {

void SoundConfig::Parser(const CSVDataRow& rowData, int /*row*/) {
    m_nType = rowData.GetIntValue("SoundID");
    m_strPath = rowData.GetStringValue("File");
    SetKey(m_nType);
}

}  // namespace Quorvel
