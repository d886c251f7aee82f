/*
 * Converts between a flat JSON object and a list of key and integer pairs, keeping the key order
 * both ways through `ordered_json`. Read reports trouble with the file's content in its result,
 * while Write leaves the replacing of the old file to `AtomicFile`.
 */
#include "platform/core/NumberRecordFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::ordered_json;

NumberRecordFile::Result NumberRecordFile::Read(const fs::path& file) {
    Result result;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return result;
    }
    // Set ahead of the checks, so each early return below needs only a reason; reaching the end is
    // what turns it into Read.
    result.status = Status::Bad;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.reason = "cannot be opened";
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ordered_json root;
    try {
        root = ordered_json::parse(text.str());
    } catch (const ordered_json::exception& e) {
        // Every kind: a syntax error, and also a number too large for a double (1e999).
        result.reason = std::string("not JSON (") + e.what() + ")";
        return result;
    }
    if (!root.is_object()) {
        result.reason = "not a JSON object";
        return result;
    }
    // Gathered aside, so a bad entry halfway through leaves `result.values` empty.
    Values values;
    for (const auto& [key, value] : root.items()) {
        // Judged by how the number is written: 3 passes, while 3.0 is a floating-point value to
        // the parser and is refused.
        if (!value.is_number_integer()) {
            result.reason = "\"" + key + "\" is not a whole number";
            return result;
        }
        values.emplace_back(key, value.get<std::int64_t>());
    }
    result.status = Status::Read;
    result.values = std::move(values);
    return result;
}

bool NumberRecordFile::Write(const fs::path& file, const Values& values, std::string& error) {
    // An explicit object, so an empty list is written as {} and not as null, which Read would
    // refuse.
    ordered_json root = ordered_json::object();
    for (const auto& [key, value] : values) {
        // A repeated key keeps its first position and takes its last value.
        root[key] = value;
    }
    return AtomicFile::Write(file, root.dump(2) + "\n", error);
}

}  // namespace engine
