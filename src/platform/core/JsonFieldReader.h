#pragma once
// The one way game files in JSON are parsed and read: `Parse` turns a file's text into a
// document, and a reader fills reflected fields from it, checking each value's kind, shape
// and range. Every fault, from the parser or a value, is one JsonFileError naming the file
// and the value's JSON path; the scene, template, animator-controller, timeline, project
// settings, input-script and replay readers all go through here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Reflection.h"

namespace engine {

class Resources;

// A refused JSON file, as one line: "FILE: /json/path: reason", or "FILE:LINE:COLUMN: reason"
// for a syntax error (the document has no path yet there).
class JsonFileError : public std::runtime_error {
  public:
    JsonFileError(const std::string& file, const std::string& path, const std::string& reason);
    static JsonFileError Syntax(const std::string& file, int line, int column,
                                const std::string& reason);
    // "/" for the document itself; empty for a syntax error.
    const std::string& path() const { return jsonPath; }

  private:
    JsonFileError(const std::string& message, std::string path, int);
    std::string jsonPath;
};

class JsonFieldReader {
  public:
    using Json = nlohmann::json;
    // Must throw; the default throws JsonFileError(file, path, why).
    using FailFn = std::function<void(const std::string& path, const std::string& why)>;
    // A reference value (an object id or {"template": path}) for the caller to resolve.
    using ReferenceFn = std::function<void(const std::string& path, const FieldType& type,
                                           void* field, const Json& value)>;
    // An asset path that names no file or leaves the assets folder, with the reason; without
    // a handler such an asset is an error.
    using MissingAssetFn = std::function<void(const std::string& path, const std::string& why)>;

    struct Options {
        ReferenceFn references;  // empty: references are refused with `referenceRefusal`
        std::string referenceRefusal = "references to objects are not allowed here";
        MissingAssetFn missingAsset;
        FailFn fail;
    };

    // `resources` may be null for files that hold no asset paths (asset fields are refused).
    JsonFieldReader(Resources* resources, std::string file, Options options);

    // The document of a whole file's text. Throws JsonFileError: a syntax error gives line
    // and column, a number too large for a double its JSON path, and so does a value nested
    // more than kMaxDepth arrays and objects deep (the game's files nest fewer than 10), so
    // no reader ever walks an unbounded depth.
    static Json Parse(const std::string& file, const std::string& text);
    static constexpr std::size_t kMaxDepth = 128;
    // The name a JSON asset's errors give: its asset path with ".json" (paths may omit it).
    static std::string JsonFileName(const std::string& assetPath);
    // The integer value of `value`; nullopt when it is no integer or lies outside 64 bits.
    static std::optional<std::int64_t> Integer(const Json& value);

    void Read(const std::string& path, const FieldType& type, void* field, const Json& value,
              const FieldAttrs& attrs) const;
    // Reads each key of a JSON object into the same-named field of `fields`; an unknown key
    // fails with "unknown field" followed by `unknownSuffix`.
    void ReadFields(const std::string& path, const FieldCollector& fields, const Json& object,
                    const std::string& unknownSuffix = "") const;
    // One value of a plain kind (bool, int, float, std::string, Vec2, Vec3), checked the same
    // way as a field.
    template <class T>
    T Get(const std::string& path, const Json& value, const FieldAttrs& attrs = {}) const;

    [[noreturn]] void Fail(const std::string& path, const std::string& why) const;
    const std::string& fileName() const { return file; }

  private:
    // Each number is checked against `attrs` (a vector field's limits hold per axis).
    void ReadNumbers(const std::string& path, const Json& value, float* out, std::size_t count,
                     const char* what, const FieldAttrs& attrs = {}) const;
    void CheckRange(const std::string& path, double v, const FieldAttrs& attrs) const;
    void ReadAsset(const std::string& path, const FieldType& type, void* field,
                   const Json& value) const;

    Resources* resources;
    std::string file;
    Options options;
};

}  // namespace engine
