/*
 * Replaces and sets aside files by renaming within one folder. Write and MoveAside both pass the
 * path through Resolve first, so they act on the file at the end of a link chain and leave the
 * links alone. Failures come back as false with a message rather than as exceptions from the
 * filesystem calls.
 */
#include "platform/core/AtomicFile.h"

#include "platform/core/PersistentStorage.h"

#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

bool AtomicFile::Resolve(const fs::path& file, fs::path& target, std::string& error) {
    target = file;
    std::error_code ec;
    for (int hop = 0; fs::is_symlink(target, ec); ++hop) {
        // Forty links are followed; a target that is still a link after that is an error, which
        // also ends loops.
        if (hop == kLinkHops) {
            error = file.string() + " is a chain of more than " + std::to_string(kLinkHops) +
                    " symbolic links";
            return false;
        }
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            error = "Cannot read the link " + target.string() + ": " + ec.message();
            return false;
        }
        // A relative link counts from the folder holding it: saves/a naming b leads to saves/b.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return true;
}

bool AtomicFile::Write(const fs::path& file, std::string_view text, std::string& error) {
    fs::path target;
    if (!Resolve(file, target, error)) {
        return false;
    }
    std::error_code ec;
    if (target.has_parent_path()) {
        // A failure here is not checked, because opening the temporary file then fails and is
        // reported below.
        fs::create_directories(target.parent_path(), ec);
    }
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing brings out buffered write errors before the check, and the enclosing scope
        // closes the file before the rename.
        out.flush();
        if (!out) {
            error = "Cannot write " + temp.string();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built first because remove reuses ec.
        error = "Cannot replace " + target.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    PersistentStorage::Commit();
    return true;
}

bool AtomicFile::MoveAside(const fs::path& file, Aside& aside, std::string& error) {
    fs::path target;
    if (!Resolve(file, target, error)) {
        return false;
    }
    std::error_code ec;
    aside = Aside{};
    for (int n = 0; n < kAsideCopies; ++n) {
        aside.kept = target;
        aside.kept += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        if (!fs::exists(fs::symlink_status(aside.kept, ec))) {
            break;
        }
        // Becomes true only when .bad through .bad.9 all exist; the rename then replaces .bad.9.
        aside.replaced = n == kAsideCopies - 1;
    }
    fs::rename(target, aside.kept, ec);
    if (ec) {
        error = "cannot be moved aside (" + ec.message() + ")";
        return false;
    }
    return true;
}

std::string AtomicFile::Describe(const Aside& aside) {
    return "kept as " + aside.kept.string() +
           (aside.replaced ? ", replacing the copy kept there before" : "");
}

}  // namespace engine
