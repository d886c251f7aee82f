#include "world/BestRun.h"

#include <limits>
#include <string>

#include "platform/app/DataFolder.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/NumberRecordFile.h"

namespace {

// The value of `key` when it is a count (0 or more that fits the field); false otherwise.
bool TakeCount(const engine::NumberRecordFile::Values& values, const char* key, std::int32_t& out,
               std::string& reason) {
    for (const auto& [name, value] : values) {
        if (name != key) {
            continue;
        }
        // Checked before the cast, which would otherwise turn a number too large for 32 bits into
        // a different one.
        if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
            reason = std::string("\"") + key + "\" is out of range";
            return false;
        }
        out = static_cast<std::int32_t>(value);
        return true;
    }
    reason = std::string("\"") + key + "\" is missing";
    return false;
}

// The file's keys of one difficulty's record: Normal keeps the plain names.
std::string NightKey(std::string_view difficulty) {
    return difficulty == BestRun::kNormal ? "night" : std::string(difficulty) + "Night";
}

std::string KillsKey(std::string_view difficulty) {
    return difficulty == BestRun::kNormal ? "kills" : std::string(difficulty) + "Kills";
}

bool HasKey(const engine::NumberRecordFile::Values& values, const std::string& key) {
    for (const auto& value : values) {
        if (value.first == key) {
            return true;
        }
    }
    return false;
}

// The stored record of `difficulty`; empty with `reason` set when the file cannot be read or
// holds that record in a form the game cannot read, empty with no reason when there is no
// file or no record of that difficulty. `values` receives what a readable file holds.
std::optional<BestRun> ReadRecord(const std::filesystem::path& file, std::string_view difficulty,
                                  std::string& reason,
                                  engine::NumberRecordFile::Values* values = nullptr) {
    using engine::NumberRecordFile;
    NumberRecordFile::Result result = NumberRecordFile::Read(file);
    reason.clear();
    if (result.status == NumberRecordFile::Status::Missing) {
        return std::nullopt;
    }
    if (result.status != NumberRecordFile::Status::Read) {
        reason = result.reason;
        return std::nullopt;
    }
    const std::string nightKey = NightKey(difficulty);
    const std::string killsKey = KillsKey(difficulty);
    std::optional<BestRun> found;
    if (HasKey(result.values, nightKey) || HasKey(result.values, killsKey)) {
        BestRun run;
        if (TakeCount(result.values, nightKey.c_str(), run.night, reason) &&
            TakeCount(result.values, killsKey.c_str(), run.kills, reason)) {
            reason.clear();
            found = run;
        }
    }
    if (values != nullptr) {
        *values = std::move(result.values);
    }
    return found;
}

}  // namespace

bool BestRun::IsBetter(const std::optional<BestRun>& best) const {
    if (!best) {
        return true;
    }
    // Kills matter only on equal nights: night 3 with 0 kills beats night 2 with 500, and a full
    // tie is not better.
    if (night != best->night) {
        return night > best->night;
    }
    return kills > best->kills;
}

std::string BestRun::Describe() const {
    return "NIGHT " + std::to_string(night) + " \u00B7 " + std::to_string(kills) +
           (kills == 1 ? " KILL" : " KILLS");
}

std::optional<BestRun> BestRun::Load(const std::filesystem::path& file,
                                     std::string_view difficulty) {
    std::string reason;
    std::optional<BestRun> run = ReadRecord(file, difficulty, reason);
    if (!run && !reason.empty()) {
        engine::Log::Error("Best run file " + file.string() + ": " + reason + "; no record");
    }
    return run;
}

bool BestRun::Save(const std::filesystem::path& file, std::string_view difficulty) const {
    using engine::NumberRecordFile;
    // A file that the game cannot read, or whose record of this difficulty it cannot read, is
    // kept aside, never written over: the player's record may be in it. The other
    // difficulties' records of a readable file stay as it holds them.
    std::string reason;
    NumberRecordFile::Values old;
    if (!ReadRecord(file, difficulty, reason, &old) && !reason.empty()) {
        engine::AtomicFile::Aside aside;
        std::string error;
        if (!engine::AtomicFile::MoveAside(file, aside, error)) {
            engine::Log::Error("Best run not saved: " + file.string() + " cannot be read and " +
                               error);
            return false;
        }
        engine::Log::Error("Best run file " + file.string() + " could not be read (" + reason +
                           "); " + engine::AtomicFile::Describe(aside) +
                           ", a new record is written");
    }
    const std::string nightKey = NightKey(difficulty);
    const std::string killsKey = KillsKey(difficulty);
    NumberRecordFile::Values values;
    for (auto& value : old) {
        if (value.first != nightKey && value.first != killsKey) {
            values.push_back(std::move(value));
        }
    }
    values.emplace_back(nightKey, night);
    values.emplace_back(killsKey, kills);
    std::string error;
    if (!NumberRecordFile::Write(file, values, error)) {
        engine::Log::Error("Best run: " + error);
        return false;
    }
    return true;
}

std::filesystem::path BestRun::DefaultFile() {
    return engine::DataFolder::PersistentDataPath() / kFileName;
}
