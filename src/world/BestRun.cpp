/*
 * Compares, describes and stores a run as two named numbers. Load turns the file's values into a
 * record only if both pass the count check, and Save writes the same two keys, so the names in the
 * two methods have to stay equal.
 */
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

std::optional<BestRun> BestRun::Load(const std::filesystem::path& file) {
    using engine::NumberRecordFile;
    NumberRecordFile::Result result = NumberRecordFile::Read(file);
    // No file is the normal state before the first save, so nothing is logged.
    if (result.status == NumberRecordFile::Status::Missing) {
        return std::nullopt;
    }
    BestRun run;
    std::string reason = result.reason;
    // The checks stop at the first failure, so reason holds the reader's message or that of the
    // first bad key, and a good night alone is not kept.
    if (result.status == NumberRecordFile::Status::Read &&
        TakeCount(result.values, "night", run.night, reason) &&
        TakeCount(result.values, "kills", run.kills, reason)) {
        return run;
    }
    engine::Log::Error("Best run file " + file.string() + ": " + reason + "; no record");
    return std::nullopt;
}

bool BestRun::Save(const std::filesystem::path& file) const {
    std::string error;
    if (!engine::NumberRecordFile::Write(file, {{"night", night}, {"kills", kills}}, error)) {
        engine::Log::Error("Best run: " + error);
        return false;
    }
    return true;
}

std::filesystem::path BestRun::DefaultFile() {
    return engine::DataFolder::PersistentDataPath() / kFileName;
}
