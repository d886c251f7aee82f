/*
 * Asks fontconfig for the closest font to a pattern and returns its file path, or an empty string
 * when parsing, matching or the family check fails.
 */
#include "platform/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

namespace engine {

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
        // FcFontMatch may substitute another family, so the result is checked. A font can list
        // several family names; an exact, case-sensitive match with one is enough.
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

}  // namespace engine
