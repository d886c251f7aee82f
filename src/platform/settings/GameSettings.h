#pragma once
// The player's game settings, the "game" section of the settings file: choices that shape a
// run and are read when one begins.

#include <string>

namespace engine {

struct GameSettings {
    // "easy", "normal" or "hard": how fast the nights grow (the game's difficulty table).
    std::string difficulty = "normal";

    bool operator==(const GameSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f.Choice("difficulty", difficulty, {"easy", "normal", "hard"});
    }
};

}  // namespace engine
