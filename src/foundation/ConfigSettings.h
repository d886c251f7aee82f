#pragma once
// The list of table registrations the registry loads, in order.

#include <string_view>
#include <vector>

#include "foundation/ConfigSettingItem.h"

namespace Quorvel {

class ConfigSettings {
  public:
    // Registers the file config/csv/<fileName> for the table `type`.
    void AddConfig(EnumConfigGenre type, std::string_view fileName);

    std::vector<ConfigSettingItem> m_settings;
};

}  // namespace Quorvel
