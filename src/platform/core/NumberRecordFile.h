#pragma once
// Small game records kept as a flat JSON object of whole numbers ({"night": 3, "kills": 498}):
// read whole, written atomically (a temporary file beside it, renamed over the old one), so
// a crash while saving leaves the old record or the new one, never half of either.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class NumberRecordFile {
  public:
    using Values = std::vector<std::pair<std::string, std::int64_t>>;

    enum class Status { Read, Missing, Bad };
    struct Result {
        Status status = Status::Missing;
        Values values;       // in the file's key order; empty unless Read
        std::string reason;  // why a Bad file cannot be used ("not JSON (1:3: ...)")
    };

    // Missing when there is no file; Bad when it cannot be read, is not a JSON object, or
    // holds a value that is not a whole number.
    static Result Read(const std::filesystem::path& file);
    // False with `error` set (naming the file) when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const Values& values, std::string& error);
};

}  // namespace engine
