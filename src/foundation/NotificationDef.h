/*
 * Gives posters and subscribers one shared spelling of each name, so a mistyped identifier fails
 * to compile instead of silently matching nobody. The message center compares the text, so two
 * entries with equal values would receive each other's posts.
 */
#pragma once
// The names of the message center's notifications; each value equals its identifier.

#include <string_view>

// Static constexpr members are implicitly inline, so several source files can include them without
// a separate definition.
struct NotificationDef {
    static constexpr std::string_view NOTIFICATION_ON_WAVE_PREPARE_BEGIN =
        "NOTIFICATION_ON_WAVE_PREPARE_BEGIN";
    static constexpr std::string_view NOTIFICATION_ON_WAVE_PREPARE_UPDATE =
        "NOTIFICATION_ON_WAVE_PREPARE_UPDATE";
    static constexpr std::string_view NOTIFICATION_ON_WAVE_PREPARE_END =
        "NOTIFICATION_ON_WAVE_PREPARE_END";
    static constexpr std::string_view NOTIFICATION_ON_PLAYER_DAMAGE =
        "NOTIFICATION_ON_PLAYER_DAMAGE";
    static constexpr std::string_view NOTIFICATION_ON_PLAYER_DEATH = "NOTIFICATION_ON_PLAYER_DEATH";
    static constexpr std::string_view NOTIFICATION_ON_CALL_AIR_FORCE =
        "NOTIFICATION_ON_CALL_AIR_FORCE";
    static constexpr std::string_view NOTIFICATION_ON_EXIT_AIR_FORCE =
        "NOTIFICATION_ON_EXIT_AIR_FORCE";
    static constexpr std::string_view NOTIFICATION_ON_OPEN_SHOP_PANEL =
        "NOTIFICATION_ON_OPEN_SHOP_PANEL";
};
