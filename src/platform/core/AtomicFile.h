#pragma once
// Replacing a file's contents all at once: the text goes to a temporary file beside it
// (`<file>.tmp`), which is then renamed over the file, so a crash while writing leaves the old
// contents or the new ones, never part of either. A file that is a symbolic link is written
// through: the file the link names is replaced (its temporary file beside it), the link stays.
// Files the game cannot read are moved aside under numbered names, never overwritten.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
  public:
    // Creates the parent folders as needed. False with `error` set (naming the file) when the
    // text cannot be written; the temporary file is removed then.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error);

    // The file `file` stands for: itself, or the end of its chain of symbolic links (which
    // need not exist yet). False with `error` set for a chain of more than kLinkHops links
    // (a loop).
    static bool Resolve(const std::filesystem::path& file, std::filesystem::path& target,
                        std::string& error);
    static constexpr int kLinkHops = 40;

    // Moves `file` (through its links) to the first free name of `<file>.bad`,
    // `<file>.bad.1` ... `<file>.bad.<kAsideCopies - 1>`; when all are taken the last one is
    // replaced and `replaced` is set. False with `error` set when it cannot be moved.
    struct Aside {
        std::filesystem::path kept;
        bool replaced = false;
    };
    static bool MoveAside(const std::filesystem::path& file, Aside& aside, std::string& error);
    static constexpr int kAsideCopies = 10;
    // "kept as <file>.bad" (", replacing the copy kept there before" when it did).
    static std::string Describe(const Aside& aside);
};

}  // namespace engine
