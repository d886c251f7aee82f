/*
 * Turns the shop's CSV table into a list of sellable items. LoadTable gives the config loader an
 * empty ShopItemConfig as the row prototype, Parser fills the rows from their columns, and
 * LoadTable then checks each row and copies the good ones out. A bad row costs only itself, while
 * an exception during loading costs the whole table.
 */
#include "items/ShopItemConfig.h"

#include <algorithm>
#include <exception>

#include "foundation/CSVDataRow.h"
#include "foundation/ConfigManager.h"
#include "platform/core/Log.h"

void ShopItemConfig::Parser(const Quorvel::CSVDataRow& rowData, int /*row*/) {
    item.itemId = rowData.GetIntValue("ItemID");
    effectName = rowData.GetStringValue("Effect");
    const std::optional<ShopEffect> effect = EffectNamed(effectName);
    known = effect.has_value();
    // Heal is only a filler when the text names no effect; `known` must be checked before the
    // effect is used.
    item.effect = effect.value_or(ShopEffect::Heal);
    item.amount = rowData.GetFloatValue("Amount");
    item.price = rowData.GetIntValue("Price");
    item.maxBuys = rowData.GetIntValue("MaxBuys");
    item.name = rowData.GetStringValue("Name");
    item.text = rowData.GetStringValue("Text");
    item.bought = rowData.GetStringValue("Bought");
    SetKey(item.itemId);
}

std::unique_ptr<Quorvel::CSVRow> ShopItemConfig::copy() const {
    // Returns a blank row and not a duplicate of this one's values; Parser is what fills a row.
    return std::make_unique<ShopItemConfig>();
}

std::optional<ShopEffect> ShopItemConfig::EffectNamed(std::string_view name) {
    struct Entry {
        std::string_view name;
        ShopEffect effect;
    };
    // ShopEffect::Gun has no name here, so a table row cannot ask for it and would be rejected as
    // an unknown effect.
    static constexpr Entry kEffects[] = {{"heal", ShopEffect::Heal},
                                         {"armour", ShopEffect::Armour},
                                         {"turret_rate", ShopEffect::TurretRate},
                                         {"extra_turret", ShopEffect::ExtraTurret}};
    for (const Entry& entry : kEffects) {
        if (entry.name == name) {
            return entry.effect;
        }
    }
    return std::nullopt;
}

std::vector<ShopItem> ShopItemConfig::LoadTable(const engine::Resources& resources,
                                                const std::string& file) {
    std::vector<ShopItem> items;
    Quorvel::CSVFileData table;
    try {
        table = Quorvel::ConfigManager::LoadConfig(resources, file, ShopItemConfig{});
    } catch (const std::exception& error) {
        engine::Log::Error(file + ": " + error.what() + "; the shop sells the rifle only");
        return items;
    }
    for (int index = 0; index < table.GetRowCount(); ++index) {
        // The cast relies on the table having been loaded with a ShopItemConfig prototype above.
        const auto& row = static_cast<const ShopItemConfig&>(table.GetRowByIndex(index));
        // Only the first fault found is reported. The ItemID is compared with accepted rows only:
        // if item 3 is rejected for a price of 0, a later item 3 priced at 20 is still taken.
        std::string fault;
        if (!row.known) {
            fault = "unknown effect \"" + row.effectName + "\"";
        } else if (row.item.price < 1) {
            fault = "a price below 1 chip";
        } else if (std::any_of(items.begin(), items.end(), [&](const ShopItem& other) {
                       return other.itemId == row.item.itemId;
                   })) {
            fault = "its ItemID is taken";
        }
        if (!fault.empty()) {
            engine::Log::Error(file + ": item " + std::to_string(row.item.itemId) + ": " + fault +
                               "; left out of the shop");
            continue;
        }
        items.push_back(row.item);
    }
    return items;
}
