#pragma once
// A run's result and the best one so far: the night reached and the zombies killed. A run
// beats another with more nights, or as many nights and more kills. The best is kept in the
// data folder's best.json; a missing file is no record, and so is a bad one (with one error
// line naming the file). Saving never writes over a bad file: it is kept aside first
// (best.json.bad, then .bad.1 ...), with one line saying where.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class BestRun {
  public:
    std::int32_t night = 0;  // 1-based number of the night reached; 0 before the first
    std::int32_t kills = 0;  // zombies killed in the run, >= 0

    // True when this run beats `best`; any run beats no record.
    bool IsBetter(const std::optional<BestRun>& best) const;
    // "NIGHT 3 · 498 KILLS" ("1 KILL" for one).
    std::string Describe() const;

    // The stored record; empty when the file is missing or bad.
    static std::optional<BestRun> Load(const std::filesystem::path& file);
    // Written atomically (through a symbolic link to the file it names); false and one error
    // line when it cannot be written.
    bool Save(const std::filesystem::path& file) const;
    // best.json in the data folder.
    static std::filesystem::path DefaultFile();

    static constexpr const char* kFileName = "best.json";
};
