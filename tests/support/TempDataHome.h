#pragma once
// Points the data folder ($XDG_DATA_HOME) at an empty folder of its own for one test and
// puts the old value back (and removes the folder) afterwards, so tests that save game files
// never touch the user's.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace nftest {

class TempDataHome {
  public:
    // The folder is `name` and the process id under the temporary folder, so tests running
    // side by side never share one.
    explicit TempDataHome(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 (name + "-" + std::to_string(::getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        const char* old = std::getenv("XDG_DATA_HOME");
        hadOld = old != nullptr;
        oldValue = hadOld ? old : "";
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~TempDataHome() {
        if (hadOld) {
            ::setenv("XDG_DATA_HOME", oldValue.c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;

    const std::filesystem::path folder;

  private:
    bool hadOld = false;
    std::string oldValue;
};

}  // namespace nftest
