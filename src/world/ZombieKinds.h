#pragma once
// The zombie kinds, one row each: everything the game knows of a kind beyond its template and
// its art. The rows live in ZombieKinds.cpp, and that file holds nothing else, so a new kind is
// one row there (with its enemy_type value, its scene field names and its numbers), its
// template and its art: the waves, the wave manager, the kill counter and the tracers read
// these rows and switch on no kind.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "world/GameEnums.h"

struct ZombieKind {
    enemy_type type;        // the value templates store in EnemyInfo.enemyType [0, kMaxKinds)
    std::string_view name;  // for log lines
    // The wave's authored weight field ("weakWeight") and the wave manager's template array
    // ("weakZombies"); empty for a kind the waves never draw (the boss).
    const char* weightField;
    const char* templatesField;
    std::int32_t firstWeight;  // its weight in the built-in first wave
    // A night's weight = the last night's × this, rounded half to even; one factor per row of
    // WaveDifficulty, easiest first.
    std::array<float, 3> growth;
    bool dropsLoot;  // a kill draws gold or a health pack (KillStatistics)

    bool IsDrawn() const { return weightField != nullptr && weightField[0] != '\0'; }
};

class ZombieKinds {
  public:
    // Kind values stay below this (a wave keeps one weight per value).
    static constexpr std::size_t kMaxKinds = 16;

    // Every kind, in the order the waves draw them (see Wave::ZombieTypeForDraw).
    static std::span<const ZombieKind> All();
    // The row of `type`; nullptr for a value no row has.
    static const ZombieKind* Find(enemy_type type) {
        for (const ZombieKind& kind : All()) {
            if (kind.type == type) {
                return &kind;
            }
        }
        return nullptr;
    }
    // A position in All() for every value below kMaxKinds; -1 for a value no row has.
    static int RowOf(enemy_type type) {
        const std::span<const ZombieKind> all = All();
        for (std::size_t row = 0; row < all.size(); ++row) {
            if (all[row].type == type) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }
};
