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

// The stored record; empty with `reason` set when the file holds none the game can read,
// empty with no reason when there is no file.
std::optional<BestRun> ReadRecord(const std::filesystem::path& file, std::string& reason) {
    using engine::NumberRecordFile;
    NumberRecordFile::Result result = NumberRecordFile::Read(file);
    reason.clear();
    if (result.status == NumberRecordFile::Status::Missing) {
        return std::nullopt;
    }
    BestRun run;
    reason = result.reason;
    if (result.status == NumberRecordFile::Status::Read &&
        TakeCount(result.values, "night", run.night, reason) &&
        TakeCount(result.values, "kills", run.kills, reason)) {
        reason.clear();
        return run;
    }
    return std::nullopt;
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

std::optional<BestRun> BestRun::Load(const std::filesystem::path& file) {
    std::string reason;
    std::optional<BestRun> run = ReadRecord(file, reason);
    if (!run && !reason.empty()) {
        engine::Log::Error("Best run file " + file.string() + ": " + reason + "; no record");
    }
    return run;
}

bool BestRun::Save(const std::filesystem::path& file) const {
    // A file that holds no record the game can read is kept aside, never written over: the
    // player's record may be in it.
    std::string reason;
    if (!ReadRecord(file, reason) && !reason.empty()) {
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
