#include "world/BestRun.h"

#include <limits>

#include "platform/app/DataFolder.h"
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

}  // namespace

bool BestRun::IsBetter(const std::optional<BestRun>& best) const {
    if (!best) {
        return true;
    }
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
    using engine::NumberRecordFile;
    NumberRecordFile::Result result = NumberRecordFile::Read(file);
    if (result.status == NumberRecordFile::Status::Missing) {
        return std::nullopt;
    }
    const std::string nightKey = NightKey(difficulty);
    const std::string killsKey = KillsKey(difficulty);
    if (result.status == NumberRecordFile::Status::Read && !HasKey(result.values, nightKey) &&
        !HasKey(result.values, killsKey)) {
        return std::nullopt;  // records of other difficulties only
    }
    BestRun run;
    std::string reason = result.reason;
    if (result.status == NumberRecordFile::Status::Read &&
        TakeCount(result.values, nightKey.c_str(), run.night, reason) &&
        TakeCount(result.values, killsKey.c_str(), run.kills, reason)) {
        return run;
    }
    engine::Log::Error("Best run file " + file.string() + ": " + reason + "; no record");
    return std::nullopt;
}

bool BestRun::Save(const std::filesystem::path& file, std::string_view difficulty) const {
    using engine::NumberRecordFile;
    const std::string nightKey = NightKey(difficulty);
    const std::string killsKey = KillsKey(difficulty);
    // The other difficulties' records stay as the file holds them (none from a bad file).
    NumberRecordFile::Values values;
    NumberRecordFile::Result old = NumberRecordFile::Read(file);
    if (old.status == NumberRecordFile::Status::Read) {
        for (auto& value : old.values) {
            if (value.first != nightKey && value.first != killsKey) {
                values.push_back(std::move(value));
            }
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
