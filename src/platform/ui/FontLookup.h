#pragma once
// Finds font files through fontconfig (in the browser: the fonts shipped in assets), for the
// overlays that draw text with Dear ImGui.

#include <string>

namespace engine {

// The file fontconfig picks for `pattern` (e.g. "DejaVu Sans:bold"), if its family is
// `family` (any family when nullptr); "" otherwise.
std::string FindFont(const char* pattern, const char* family);

}  // namespace engine
