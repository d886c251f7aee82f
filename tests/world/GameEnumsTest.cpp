/*
 * Checks text that is easy to get wrong: sound types turn into their identifiers, or into their
 * number when no enumerator matches, and two input action names keep their exact, surprising
 * spelling.
 */
#include "world/GameEnums.h"

#include <gtest/gtest.h>

#include <string>

#include "world/InputActionNames.h"

namespace {

TEST(SoundTypeText, IdentifierOfEachValueAndNumberOtherwise) {
    EXPECT_EQ(ToString(sound_type_wave_begin), "sound_type_wave_begin");
    EXPECT_EQ(ToString(sound_type_wave_countdown), "sound_type_wave_countdown");
    EXPECT_EQ(ToString(sound_type_wave_go), "sound_type_wave_go");
    EXPECT_EQ(ToString(static_cast<sound_type>(0)), "0") << "sound_type has no 0";
}

TEST(InputActionNameValues, DigitZeroAndTheShortenedShowWeapon) {
    EXPECT_EQ(InputActionNames::O, "0");
    EXPECT_NE(InputActionNames::O, "O");
    EXPECT_EQ(InputActionNames::SHOWSWEAPON, std::string("SHOWWEAPON"));
}

}  // namespace
