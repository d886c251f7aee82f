#include "platform/core/AtomicFile.h"

#include "platform/core/PersistentStorage.h"

#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

bool AtomicFile::Write(const fs::path& file, std::string_view text, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            error = "Cannot write " + temp.string();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = "Cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    PersistentStorage::Commit();
    return true;
}

}  // namespace engine
