#pragma once
// One table registration: which table, and the full resource path of its CSV file.

#include <string>
#include <utility>

#include "foundation/EnumConfigGenre.h"

namespace Quorvel {

struct ConfigSettingItem {
    ConfigSettingItem(EnumConfigGenre type, std::string fileName)
        : m_genre(type), m_fileName(std::move(fileName)) {}

    EnumConfigGenre m_genre;
    std::string m_fileName;
};

}  // namespace Quorvel
