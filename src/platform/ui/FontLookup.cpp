#include "platform/ui/FontLookup.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <string_view>

namespace engine {

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page preloads the assets at /assets, and scripts/web puts
// the fonts (cut down from Debian's font packages to the characters the game uses) in fonts/.
std::string FindFont(const char* pattern, const char* /*family*/) {
    const std::string_view asked(pattern);
    if (asked.rfind("DejaVu Sans", 0) == 0) {
        return asked.find(":bold") != std::string_view::npos ? "/assets/fonts/DejaVuSans-Bold.ttf"
                                                             : "/assets/fonts/DejaVuSans.ttf";
    }
    if (asked.rfind("WenQuanYi", 0) == 0) {
        return "/assets/fonts/WenQuanYiMicroHei.ttf";
    }
    return {};
}
#else
std::string FindFont(const char* pattern, const char* family) {
    std::string path;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (query == nullptr) {
        return path;
    }
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* file = nullptr;
        FcChar8* found = nullptr;
        bool right = family == nullptr;
        for (int i = 0; !right && FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch;
             ++i) {
            right = std::string(reinterpret_cast<const char*>(found)) == family;
        }
        if (right && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return path;
}
#endif

}  // namespace engine
