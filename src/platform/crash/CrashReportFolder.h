#pragma once
// The folder of crash reports: report names that sort oldest first, the reports found in it,
// and which of them must go to keep the folder within its bounds.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/crash/FixedText.h"

namespace engine {

class CrashReportFolder {
  public:
    struct Report {
        std::filesystem::path path;
        std::uintmax_t bytes = 0;
    };

    using Name = FixedText<64>;

    // "crash-<seconds since 1970, 12 digits>-<sequence, 4 digits>-<pid>.txt".
    // Async-signal-safe: no allocation, no locale.
    static Name ReportName(std::time_t seconds, unsigned sequence, long pid);
    // The report files of `folder` (other files are left alone), oldest first (by name).
    static std::vector<Report> List(const std::filesystem::path& folder);
    // The oldest reports to remove so that at most `maxCount` remain and their sizes add up
    // to at most `maxBytes`.
    static std::vector<Report> Overflow(const std::vector<Report>& reports, std::size_t maxCount,
                                        std::uintmax_t maxBytes);
    // Removes the overflow of `folder` for those bounds; returns how many went.
    static int Prune(const std::filesystem::path& folder, std::size_t maxCount,
                     std::uintmax_t maxBytes);
};

}  // namespace engine
