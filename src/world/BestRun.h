#pragma once
// A run's result and the best one so far: the night reached and the zombies killed. A run
// beats another with more nights, or as many nights and more kills. The best of each
// difficulty is kept in the data folder's best.json, one flat object: Normal's record under
// "night" and "kills" (the file's older, single-record form), another difficulty's under
// "<name>Night" and "<name>Kills" ("easyNight"). A missing file or key is no record, and so
// is a bad file (with one error line naming the file). Saving never writes over a file it
// cannot read: it is kept aside first (best.json.bad, then .bad.1 ...), with one line saying
// where.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class BestRun {
  public:
    std::int32_t night = 0;  // 1-based number of the night reached; 0 before the first
    std::int32_t kills = 0;  // zombies killed in the run, >= 0

    // True when this run beats `best`; any run beats no record.
    bool IsBetter(const std::optional<BestRun>& best) const;
    // "NIGHT 3 · 498 KILLS" ("1 KILL" for one).
    std::string Describe() const;

    // The stored record of the difficulty named `difficulty` ("normal", "easy", ...); empty
    // when the file is missing or bad, or holds no record of that difficulty.
    static std::optional<BestRun> Load(const std::filesystem::path& file,
                                       std::string_view difficulty = kNormal);
    // Written atomically (through a symbolic link to the file it names) as the record of
    // `difficulty`, keeping the other difficulties' records the file holds; false and one
    // error line when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string_view difficulty = kNormal) const;
    // best.json in the data folder.
    static std::filesystem::path DefaultFile();

    static constexpr const char* kFileName = "best.json";
    static constexpr std::string_view kNormal = "normal";
};
