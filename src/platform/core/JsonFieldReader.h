#pragma once
// Reads a JSON value into a reflected field, checking its kind, shape and range; shared by
// the scene, template and animator-controller loaders so every file refuses bad values the
// same way. Errors go to `fail` with the value's JSON path (it must throw).

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Reflection.h"

namespace engine {

class Resources;

class JsonFieldReader {
  public:
    using Json = nlohmann::json;
    using FailFn = std::function<void(const std::string& path, const std::string& why)>;
    // A reference value (an object id or {"template": path}) for the caller to resolve.
    using ReferenceFn = std::function<void(const std::string& path, const FieldType& type,
                                           void* field, const Json& value)>;
    // An asset path that names no file; without a handler a missing asset is an error.
    using MissingAssetFn = std::function<void(const std::string& path, const std::string& asset)>;

    struct Options {
        ReferenceFn references;  // empty: references are refused with `referenceRefusal`
        std::string referenceRefusal = "references to objects are not allowed here";
        MissingAssetFn missingAsset;
    };

    JsonFieldReader(Resources& resources, FailFn fail, Options options);

    // Parses a whole file's text; on a syntax error fills `error` with "LINE:COLUMN: reason"
    // and answers false.
    static bool TryParse(const std::string& text, Json& out, std::string& error);

    void Read(const std::string& path, const FieldType& type, void* field, const Json& value,
              const FieldAttrs& attrs) const;
    // Reads each key of a JSON object into the same-named field of `fields`; an unknown key
    // fails with "unknown field" followed by `unknownSuffix`.
    void ReadFields(const std::string& path, const FieldCollector& fields, const Json& object,
                    const std::string& unknownSuffix = "") const;

  private:
    [[noreturn]] void Fail(const std::string& path, const std::string& why) const;
    // Each number is checked against `attrs` (a vector field's limits hold per axis).
    void ReadNumbers(const std::string& path, const Json& value, float* out, std::size_t count,
                     const char* what, const FieldAttrs& attrs = {}) const;
    void CheckRange(const std::string& path, double v, const FieldAttrs& attrs) const;

    Resources& resources;
    FailFn fail;
    Options options;
};

}  // namespace engine
