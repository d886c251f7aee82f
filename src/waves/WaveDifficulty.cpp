#include "waves/WaveDifficulty.h"

#include <array>

namespace {

// Easy keeps the interval at 0.2 s or more and grows the crowd slowly, so a newcomer sees
// the fifth night; Hard shortens the interval faster (and ZombieKinds grows every kind harder).
// The rows' order is that of ZombieKind::growth.
constexpr std::array kDifficulties = {
    WaveDifficulty{"easy", "Easy", 1.1f, 0.05f, 0.2f},
    WaveDifficulty{"normal", "Normal", 1.2f, 0.1f, 0.1f},
    WaveDifficulty{"hard", "Hard", 1.25f, 0.15f, 0.1f},
};
constexpr std::size_t kNormalRow = 1;

}  // namespace

std::span<const WaveDifficulty> WaveDifficulty::All() {
    return kDifficulties;
}

const WaveDifficulty& WaveDifficulty::Named(std::string_view name) {
    for (const WaveDifficulty& row : kDifficulties) {
        if (row.name == name) {
            return row;
        }
    }
    return kDifficulties[kNormalRow];
}
