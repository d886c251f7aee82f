/*
 * Turns a bare file name into a registration, appended without a duplicate check.
 */
#include "foundation/ConfigSettings.h"

#include <string>

namespace Quorvel {

void ConfigSettings::AddConfig(EnumConfigGenre type, std::string_view fileName) {
    m_settings.emplace_back(type, "config/csv/" + std::string(fileName));
}

}  // namespace Quorvel
