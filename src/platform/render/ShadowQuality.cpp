/*
 * Converts shadow qualities to text and back; the lookup tests each quality against
 * ShadowQualityName, so both directions share one spelling.
 */
#include "platform/render/ShadowQuality.h"

namespace engine {

std::string_view ShadowQualityName(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Off:
            return "off";
        case ShadowQuality::Low:
            return "low";
        // High leaves the switch for the final return, which also answers for values outside the
        // enum.
        case ShadowQuality::High:
            break;
    }
    return "high";
}

std::optional<ShadowQuality> ShadowQualityFromName(std::string_view name) {
    for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High}) {
        if (name == ShadowQualityName(q)) {
            return q;
        }
    }
    return std::nullopt;
}

}  // namespace engine
