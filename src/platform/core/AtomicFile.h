#pragma once
// Replacing a file's contents all at once: the text goes to a temporary file beside it
// (`<file>.tmp`), which is then renamed over the file, so a crash while writing leaves the old
// contents or the new ones, never part of either.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Creates the parent folders as needed. False with `error` set (naming the file) when the
    // text cannot be written; the temporary file is removed then.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error);
};

}  // namespace engine
