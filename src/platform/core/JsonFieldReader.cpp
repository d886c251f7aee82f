/*
 * Turns JSON text into a document, then copies its values into reflected C++ fields. Parse runs
 * first and reports syntax, overflow and depth faults; Read then picks a branch by the field's
 * kind and calls itself for array elements and, through ReadFields, for record members,
 * lengthening the JSON path at each step. A value fault ends in Fail, which does not return, so
 * the code after a check relies on it having passed. Fields are written as they are reached, so a
 * throw leaves the earlier ones changed.
 */
#include "platform/core/JsonFieldReader.h"

// Sections, in order: number and path formatting; the parser's builder that keeps the JSON
// path of the value being read (PathTrackingBuilder); the file errors; file names and
// parsing; integers, failures and typed reads with their range checks (Get, CheckRange);
// reading a record's fields (ReadFields, Read) and asset references (ReadAsset).

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// Default stream formatting keeps six significant digits and drops trailing zeros, so 0.5 prints
// as "0.5" and 1234567 as "1.23457e+06".
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A JSON pointer segment: "~" and "/" are escaped as "~0" and "~1".
void AppendSegment(std::string& path, const std::string& key) {
    // Works one character at a time, so the "~" of an escape just written is not escaped again.
    // Key "a/b" after "/x" gives "/x/a~1b".
    path += '/';
    for (char c : key) {
        if (c == '~') {
            path += "~0";
        } else if (c == '/') {
            path += "~1";
        } else {
            path += c;
        }
    }
}

// Builds the document through the library's own builder while keeping the JSON path of the
// value being read, so a fault found while parsing can name where it is.
class PathTrackingBuilder {
  public:
    using Json = nlohmann::json;
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    // The false turns off the builder's own exceptions; parse faults arrive at parse_error below
    // instead.
    explicit PathTrackingBuilder(Json& root) : dom(root, false) {}

    bool null() { return Done(dom.null()); }
    bool boolean(bool v) { return Done(dom.boolean(v)); }
    bool number_integer(Json::number_integer_t v) { return Done(dom.number_integer(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Done(dom.number_unsigned(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t& text) {
        return Done(dom.number_float(v, text));
    }
    bool string(Json::string_t& v) { return Done(dom.string(v)); }
    bool binary(Json::binary_t& v) { return Done(dom.binary(v)); }
    // Open goes first: when it refuses, && keeps the container from the builder, and the false
    // result stops the parse.
    bool start_object(std::size_t n) { return Open(false) && dom.start_object(n); }
    bool key(Json::string_t& k) {
        // The innermost frame is this object's. Each key replaces the one before, so the path
        // names the member whose value comes next.
        frames.back().key = k;
        frames.back().hasKey = true;
        return dom.key(k);
    }
    bool end_object() {
        // The container's own frame must go before Done runs, so that Done counts the closed
        // container as one item of its parent. In [[1],[2]] the outer index becomes 1 when the
        // first inner array closes.
        frames.pop_back();
        return Done(dom.end_object());
    }
    bool start_array(std::size_t n) { return Open(true) && dom.start_array(n); }
    bool end_array() {
        frames.pop_back();
        return Done(dom.end_array());
    }
    // Copies what Parse needs out of the exception, and returns false to end the parse. The frames
    // stay as they were, so Path still names the faulty place.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        errorPosition = position;
        errorToken = token;
        errorId = e.id;
        errorText = e.what();
        return false;
    }

    // Joins one segment per open container. Inside {"a": [1, the frames are key "a" and index 1,
    // giving "/a/1". An object whose first key has not been read adds nothing.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames) {
            if (f.array) {
                path += "/" + std::to_string(f.index);
            } else if (f.hasKey) {
                AppendSegment(path, f.key);
            }
        }
        return path.empty() ? "/" : path;
    }

    std::size_t errorPosition = 0;
    std::string errorToken;
    std::string errorText;
    int errorId = 0;
    bool tooDeep = false;  // the parse stopped at a value nested past kMaxDepth

  private:
    // An array frame uses index, the position of the element being read; an object frame uses key.
    // hasKey tells an empty key "" from no key read yet.
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
        bool hasKey;
    };

    // A value opens; the parse stops past the depth limit, before the deeper value is built.
    bool Open(bool array) {
        // With kMaxDepth at 128, the 128th nested container still opens and the 129th is refused.
        // No frame is pushed for it, so Path ends at the refused value.
        if (frames.size() >= JsonFieldReader::kMaxDepth) {
            tooDeep = true;
            return false;
        }
        frames.push_back({array, 0, {}, false});
        return true;
    }
    // Called once a value is complete. Only an array parent needs a step; an object parent gets
    // its next key instead. A number that overflows is reported before it gets here, so the index
    // still points at it.
    bool Done(bool ok) {
        if (!frames.empty() && frames.back().array) {
            ++frames.back().index;
        }
        return ok;
    }

    // Holds a reference to the root it was given, which must outlive this builder.
    Dom dom;
    std::vector<Frame> frames;
};

// The library's number-overflow fault (out_of_range.406): the only one it reports while
// parsing that is not a syntax error.
constexpr int kNumberOverflow = 406;

}  // namespace

// An empty path means the whole document and becomes "/" in both the message and the stored path.
JsonFileError::JsonFileError(const std::string& file, const std::string& path,
                             const std::string& reason)
    : JsonFileError(file + ": " + (path.empty() ? "/" : path) + ": " + reason,
                    path.empty() ? "/" : path, 0) {}

// The unnamed int only sets this overload apart from the public one with three strings; its value
// is not used.
JsonFileError::JsonFileError(const std::string& message, std::string path, int)
    : std::runtime_error(message), jsonPath(std::move(path)) {}

JsonFileError JsonFileError::Syntax(const std::string& file, int line, int column,
                                    const std::string& reason) {
    // The path stays empty, which lets a caller tell a syntax error from a fault at the root,
    // whose path is "/".
    return JsonFileError(
        file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason, "", 0);
}

std::string JsonFieldReader::JsonFileName(const std::string& assetPath) {
    // The size test must come first, since size() - 5 would wrap round for a shorter name.
    // "ui/menu" becomes "ui/menu.json"; the match is case-sensitive.
    if (assetPath.size() >= 5 && assetPath.compare(assetPath.size() - 5, 5, ".json") == 0) {
        return assetPath;
    }
    return assetPath + ".json";
}

JsonFieldReader::Json JsonFieldReader::Parse(const std::string& file, const std::string& text) {
    Json doc;
    PathTrackingBuilder builder(doc);
    if (Json::sax_parse(text, &builder)) {
        return doc;
    }
    // Tested before the other faults because a stop in Open makes no parse_error call, so
    // errorPosition and errorId are still 0.
    if (builder.tooDeep) {
        throw JsonFileError(file, builder.Path(),
                            "nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    int line = 1;
    int column = 1;
    const std::size_t pos = builder.errorPosition;
    const std::size_t end = std::min(pos == 0 ? 0 : pos - 1, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    if (builder.errorId == kNumberOverflow) {
        // The position is the number's last character; a number never spans lines.
        const auto back = static_cast<int>(builder.errorToken.size()) - 1;
        // Moves from the number's last character to its first: "1e400" has 5 characters, so a last
        // column of 12 gives 8.
        column = std::max(1, column - back);
        throw JsonFileError(file, builder.Path(),
                            "the number " + builder.errorToken + " is too large (line " +
                                std::to_string(line) + ", column " + std::to_string(column) + ")");
    }
    // The library's text starts "[json.exception.parse_error.101] parse error at ...: ".
    std::string reason = builder.errorText;
    // Cuts the library's prefix with its own position, as Syntax writes one already. Text without
    // ": " is kept whole.
    if (auto at = reason.find(": "); at != std::string::npos) {
        reason = reason.substr(at + 2);
    }
    throw JsonFileError::Syntax(file, line, column, reason);
}

std::optional<std::int64_t> JsonFieldReader::Integer(const Json& value) {
    // The unsigned case must come first: is_number_integer is also true for unsigned values, and
    // one above the int64 maximum would wrap in the signed read. A float such as 3.0 gives
    // nullopt.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

// The resources pointer is kept, not owned, so it must stay valid while this reader loads assets.
JsonFieldReader::JsonFieldReader(Resources* assets, std::string fileName, Options readOptions)
    : resources(assets), file(std::move(fileName)), options(std::move(readOptions)) {}

void JsonFieldReader::Fail(const std::string& path, const std::string& why) const {
    if (!options.fail) {
        throw JsonFileError(file, path, why);
    }
    options.fail(path, why);
    // Reached only if the callback returned. Throwing here keeps the [[noreturn]] promise, on
    // which callers depend when they go on to cast or dereference after a check.
    throw std::logic_error("JsonFieldReader: the fail callback must throw");
}

template <class T>
T JsonFieldReader::Get(const std::string& path, const Json& value, const FieldAttrs& attrs) const {
    T out{};
    Read(path, FieldTypeOf<T>(), &out, value, attrs);
    return out;
}

// The body of Get is in this source file, so a further type needs its own line here or its callers
// will not link.
template bool JsonFieldReader::Get<bool>(const std::string&, const Json&, const FieldAttrs&) const;
template int JsonFieldReader::Get<int>(const std::string&, const Json&, const FieldAttrs&) const;
template float JsonFieldReader::Get<float>(const std::string&, const Json&,
                                           const FieldAttrs&) const;
template std::string JsonFieldReader::Get<std::string>(const std::string&, const Json&,
                                                       const FieldAttrs&) const;
template Vec2 JsonFieldReader::Get<Vec2>(const std::string&, const Json&, const FieldAttrs&) const;
template Vec3 JsonFieldReader::Get<Vec3>(const std::string&, const Json&, const FieldAttrs&) const;

// `out` must point at `count` adjacent floats; callers pass a vector's first component. A wrong
// shape is reported at the value's path, a bad element at its index. Elements before a bad one are
// already written.
void JsonFieldReader::ReadNumbers(const std::string& path, const Json& value, float* out,
                                  std::size_t count, const char* what,
                                  const FieldAttrs& attrs) const {
    if (!value.is_array() || value.size() != count) {
        Fail(path, std::string("expected ") + what);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) {
            Fail(path + "/" + std::to_string(i), "expected a number");
        }
        const double v = value[i].get<double>();
        // Checked as a double, because converting a value beyond float's range is undefined. 1e39
        // is a finite double but exceeds the float maximum of about 3.4e38.
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            Fail(path + "/" + std::to_string(i), "out of range for a float");
        }
        CheckRange(path + "/" + std::to_string(i), v, attrs);
        out[i] = static_cast<float>(v);
    }
}

void JsonFieldReader::CheckRange(const std::string& path, double v, const FieldAttrs& attrs) const {
    // Both limits are inclusive. NaN would pass both comparisons, so callers with floating values
    // test isfinite first.
    if (v < attrs.min || v > attrs.max) {
        // With no lower limit only the upper one can have failed, so the message names that one
        // alone.
        if (attrs.min == -std::numeric_limits<double>::infinity()) {
            Fail(path, "out of range (at most " + FormatNumber(attrs.max) + ")");
        }
        Fail(path,
             "out of range [" + FormatNumber(attrs.min) + ", " + FormatNumber(attrs.max) + "]");
    }
}

void JsonFieldReader::ReadFields(const std::string& path, const FieldCollector& fields,
                                 const Json& object, const std::string& unknownSuffix) const {
    // Goes by the keys in the file, so a field the object does not mention keeps its value.
    // `object` must be a JSON object; Read checks this before calling.
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto slot = std::find_if(fields.slots.begin(), fields.slots.end(),
                                 [&](const FieldSlot& s) { return it.key() == s.name; });
        if (slot == fields.slots.end()) {
            Fail(path + "/" + it.key(), "unknown field" + unknownSuffix);
        }
        Read(path + "/" + it.key(), *slot->type, slot->field, *it, slot->attrs);
    }
}

// `field` must point at an object of the kind `type` describes, as the casts below are unchecked.
void JsonFieldReader::Read(const std::string& path, const FieldType& type, void* field,
                           const Json& value, const FieldAttrs& attrs) const {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) {
                Fail(path, "expected true or false");
            }
            *static_cast<bool*>(field) = value.get<bool>();
            break;
        case FieldKind::Int:
        // Enums are read as integers and stored through an int32 pointer, so an enum field must be
        // 32 bits wide.
        case FieldKind::Enum: {
            if (!value.is_number_integer()) {
                Fail(path, "expected an integer");
            }
            const std::optional<std::int64_t> v = Integer(value);
            // An empty result means the value did not even fit 64 bits, and must be tested before
            // *v. 3000000000 fits 64 bits but is above 2147483647, so it fails here.
            if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
                *v > std::numeric_limits<std::int32_t>::max()) {
                Fail(path, "out of range for a 32-bit integer");
            }
            CheckRange(path, static_cast<double>(*v), attrs);
            *static_cast<std::int32_t*>(field) = static_cast<std::int32_t>(*v);
            break;
        }
        case FieldKind::Float: {
            if (!value.is_number()) {
                Fail(path, "expected a number");
            }
            const double v = value.get<double>();
            if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
                Fail(path, "out of range for a float");
            }
            CheckRange(path, v, attrs);
            *static_cast<float*>(field) = static_cast<float>(v);
            break;
        }
        case FieldKind::String:
            if (!value.is_string()) {
                Fail(path, "expected a string");
            }
            *static_cast<std::string*>(field) = value.get<std::string>();
            break;
        case FieldKind::Vec2:
            ReadNumbers(path, value, &static_cast<Vec2*>(field)->x, 2, "an array of 2 numbers",
                        attrs);
            break;
        case FieldKind::Vec3:
            ReadNumbers(path, value, &static_cast<Vec3*>(field)->x, 3, "an array of 3 numbers",
                        attrs);
            break;
        case FieldKind::Vec4:
            ReadNumbers(path, value, &static_cast<Vec4*>(field)->x, 4, "an array of 4 numbers",
                        attrs);
            break;
        case FieldKind::Color: {
            auto* color = static_cast<Color*>(field);
            // Three numbers give an opaque colour. Everything else, wrong types included, takes
            // the four-number branch, whose message names both shapes.
            if (value.is_array() && value.size() == 3) {
                ReadNumbers(path, value, &color->r, 3, "an array of 3 or 4 numbers");
                color->a = 1.0f;
            } else {
                ReadNumbers(path, value, &color->r, 4, "an array of 3 or 4 numbers");
            }
            break;
        }
        case FieldKind::Quat: {
            if (value.is_array() && value.size() == 3) {
                Vec3 euler;
                ReadNumbers(path, value, &euler.x, 3, "Euler degrees [x, y, z]");
                *static_cast<Quat*>(field) = FromEuler(euler);
            } else {
                float q[4];
                ReadNumbers(path, value, q, 4,
                            "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
                // The file's order is x, y, z, w, but this constructor takes w first. [0, 0, 0, 1]
                // is therefore the identity.
                const Quat rotation(q[3], q[0], q[1], q[2]);
                // Too short a quaternion has no usable direction to normalise. Other lengths are
                // accepted and scaled to one, so [0, 0, 0, 2] becomes the identity.
                if (glm::length(rotation) < 1e-6f) {
                    Fail(path, "a zero quaternion is not a rotation");
                }
                *static_cast<Quat*>(field) = glm::normalize(rotation);
            }
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // Comes before the null test, so a reader without a reference handler refuses even
            // null.
            if (!options.references) {
                Fail(path, options.referenceRefusal);
            }
            if (value.is_null()) {
                type.setRef(field, nullptr);
            } else if (value.is_number_integer() ||
                       (value.is_object() && value.contains("template"))) {
                // Only the outer shape has been checked; the id or the template path is left to
                // the handler, as is setting the field.
                options.references(path, type, field, value);
            } else {
                Fail(path, "expected an object id, null or {\"template\": path}");
            }
            break;
        case FieldKind::Asset:
            ReadAsset(path, type, field, value);
            break;
        case FieldKind::Record: {
            if (!value.is_object()) {
                Fail(path, "expected an object");
            }
            // Collects the slots of this very instance. Each slot brings its own limits, so the
            // record's `attrs` are not passed down.
            FieldCollector fields;
            type.reflect(field, fields);
            ReadFields(path, fields, value);
            break;
        }
        case FieldKind::Array: {
            if (!value.is_array()) {
                Fail(path, "expected an array");
            }
            // Must precede the loop, since at() needs the elements to exist and resizing may move
            // them. An empty JSON array leaves no elements. The array's limits apply to each
            // element.
            type.resize(field, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                Read(path + "/" + std::to_string(i), *type.element, type.at(field, i), value[i],
                     attrs);
            }
            break;
        }
    }
}

void JsonFieldReader::ReadAsset(const std::string& path, const FieldType& type, void* field,
                                const Json& value) const {
    // Null clears the field before the resources test, so it is accepted even in files that hold
    // no asset paths.
    if (value.is_null()) {
        type.setAsset(field, nullptr);
        return;
    }
    if (resources == nullptr) {
        Fail(path, "this file holds no asset paths");
    }
    if (!value.is_string()) {
        Fail(path, "expected an asset path");
    }
    const std::string assetPath = value.get<std::string>();
    std::shared_ptr<Asset> asset;
    std::string missing;
    // A refused path does not reach the loader; asset stays null and shares the missing-asset
    // handling below, with its own reason.
    if (resources->Refuses(assetPath)) {
        missing = "asset path \"" + assetPath + "\" leaves the assets folder";
    } else {
        asset = type.loadAsset(*resources, assetPath);
        missing = "asset \"" + assetPath + "\" not found";
    }
    if (asset == nullptr) {
        if (!options.missingAsset) {
            Fail(path, missing);
        }
        // If the handler returns, the field is cleared and reading goes on with the next value.
        options.missingAsset(path, missing);
        // Below, setAsset both stores the asset and reports whether its kind fits. A wrong kind is
        // an error even when a missing-asset handler is set.
        type.setAsset(field, nullptr);
    } else if (!type.setAsset(field, asset)) {
        Fail(path, "asset \"" + assetPath + "\" is of the wrong kind");
    }
}

}  // namespace engine
