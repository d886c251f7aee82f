/*
 * Names crash reports so that name order is age order, and uses that order to decide which files
 * go when the folder is too full. Prune chains the steps: List finds and sorts the reports,
 * Overflow picks from the oldest end, Prune deletes. Overflow works on the list alone, so a caller
 * can ask what would have to go without touching the disk.
 */
#include "platform/crash/CrashReportFolder.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr char kPrefix[] = "crash-";
constexpr char kSuffix[] = ".txt";

bool IsReportName(const std::string& name) {
    // Both sizeof count the NUL, so a name needs at least 13 characters.
    return name.size() > sizeof(kPrefix) + sizeof(kSuffix) && name.starts_with(kPrefix) &&
           name.ends_with(kSuffix);
}

}  // namespace

CrashReportFolder::Name CrashReportFolder::ReportName(std::time_t seconds, unsigned sequence,
                                                      long pid) {
    Name name;
    name << kPrefix;
    // The zero padding makes text order match number order; unpadded, 1000 would sort before 999.
    // Negative times become 0.
    name.Number(static_cast<unsigned long long>(std::max<std::time_t>(seconds, 0)), 12) << "-";
    name.Number(sequence, 4) << "-";
    name.Number(static_cast<unsigned long long>(std::max(pid, 0L))) << kSuffix;
    return name;
}

std::vector<CrashReportFolder::Report> CrashReportFolder::List(const fs::path& folder) {
    std::vector<Report> reports;
    std::error_code ec;
    // A folder that cannot be opened yields no entries, hence an empty list.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || !IsReportName(entry.path().filename().string())) {
            continue;
        }
        reports.push_back({entry.path(), entry.file_size(ec)});
    }
    std::sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) {
        return a.path.filename() < b.path.filename();
    });
    return reports;
}

std::vector<CrashReportFolder::Report> CrashReportFolder::Overflow(
    const std::vector<Report>& reports, std::size_t maxCount, std::uintmax_t maxBytes) {
    std::uintmax_t total = 0;
    for (const Report& report : reports) {
        total += report.bytes;
    }
    std::vector<Report> remove;
    std::size_t left = reports.size();
    for (const Report& report : reports) {
        // Needs the list oldest first. Five reports with maxCount 4 lose the first, more if the
        // bytes still exceed maxBytes.
        if (left <= maxCount && total <= maxBytes) {
            break;
        }
        remove.push_back(report);
        total -= report.bytes;
        --left;
    }
    return remove;
}

int CrashReportFolder::Prune(const fs::path& folder, std::size_t maxCount,
                             std::uintmax_t maxBytes) {
    int removed = 0;
    for (const Report& report : Overflow(List(folder), maxCount, maxBytes)) {
        std::error_code ec;
        if (fs::remove(report.path, ec)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
