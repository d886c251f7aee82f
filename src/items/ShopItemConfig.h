#pragma once
// The shop's table (config/csv/shop.csv): the things the day-time shop sells beside the rifle,
// one row each, which last for the rest of the run. What a row does is one of a few effect
// kinds; how much, what it costs, how often it can be bought and its card's texts are data.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSVRow.h"

namespace engine {
class Resources;
}

enum class ShopEffect {
    Heal,         // blood back by `amount` points (never above the soldier's total)
    Armour,       // each blow loses `amount` (a fraction of its damage) more; at most 0.9 in all
    TurretRate,   // every turret's time between shots and reload time × `amount` (< 1: faster)
    ExtraTurret,  // the spare turret by the supply box is set up
    Gun,          // the gun of weapon_type `amount` in hand (a priced GunKinds row, not a file's)
};

struct ShopItem {
    std::int32_t itemId = 0;  // the row's key, as the trace reports a purchase
    ShopEffect effect = ShopEffect::Heal;
    float amount = 0.0f;       // the effect's size (see ShopEffect)
    std::int32_t price = 0;    // chips, >= 1
    std::int32_t maxBuys = 0;  // purchases a run allows; 0: no limit
    std::string name;          // the card's title
    std::string text;          // the card's line under it
    std::string bought;        // the confirm panel's message after a purchase
};

class ShopItemConfig : public Quorvel::CSVRow {
  public:
    // Reads the columns ItemID, Effect, Amount, Price, MaxBuys, Name, Text and Bought; a
    // missing column throws std::out_of_range.
    void Parser(const Quorvel::CSVDataRow& rowData, int row) override;
    std::unique_ptr<Quorvel::CSVRow> copy() const override;

    // "heal", "armour", "turret_rate", "extra_turret"; empty for any other text.
    static std::optional<ShopEffect> EffectNamed(std::string_view name);
    // The table's rows in file order, read from `resources`. A row the shop cannot sell (an unknown
    // effect, a price below 1, a repeated ItemID) is left out with one error line naming the file
    // and the item; a missing file or a missing column gives no rows and one error line.
    static std::vector<ShopItem> LoadTable(const engine::Resources& resources,
                                           const std::string& file = kFile);

    static constexpr const char* kFile = "config/csv/shop.csv";

    ShopItem item;
    std::string effectName;  // as the table writes it
    bool known = false;      // effectName names an effect
};
