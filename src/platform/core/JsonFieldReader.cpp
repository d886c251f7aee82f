#include "platform/core/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"

namespace engine {
namespace {

std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

bool JsonFieldReader::TryParse(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        int line = 1;
        int column = 1;
        const std::size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The library's text starts "[json.exception.parse_error.101] parse error at ...: ".
        std::string reason = e.what();
        if (auto pos = reason.find(": "); pos != std::string::npos) {
            reason = reason.substr(pos + 2);
        }
        error = std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
        return false;
    }
}

JsonFieldReader::JsonFieldReader(Resources& assets, FailFn onFail, Options readOptions)
    : resources(assets), fail(std::move(onFail)), options(std::move(readOptions)) {}

void JsonFieldReader::Fail(const std::string& path, const std::string& why) const {
    fail(path, why);
    throw std::logic_error("JsonFieldReader: the fail callback must throw");
}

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
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            Fail(path + "/" + std::to_string(i), "out of range for a float");
        }
        CheckRange(path + "/" + std::to_string(i), v, attrs);
        out[i] = static_cast<float>(v);
    }
}

void JsonFieldReader::CheckRange(const std::string& path, double v, const FieldAttrs& attrs) const {
    if (v < attrs.min || v > attrs.max) {
        if (attrs.min == -std::numeric_limits<double>::infinity()) {
            Fail(path, "out of range (at most " + FormatNumber(attrs.max) + ")");
        }
        Fail(path,
             "out of range [" + FormatNumber(attrs.min) + ", " + FormatNumber(attrs.max) + "]");
    }
}

void JsonFieldReader::ReadFields(const std::string& path, const FieldCollector& fields,
                                 const Json& object, const std::string& unknownSuffix) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto slot = std::find_if(fields.slots.begin(), fields.slots.end(),
                                 [&](const FieldSlot& s) { return it.key() == s.name; });
        if (slot == fields.slots.end()) {
            Fail(path + "/" + it.key(), "unknown field" + unknownSuffix);
        }
        Read(path + "/" + it.key(), *slot->type, slot->field, *it, slot->attrs);
    }
}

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
        case FieldKind::Enum: {
            if (!value.is_number_integer()) {
                Fail(path, "expected an integer");
            }
            const auto v = value.get<std::int64_t>();
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                Fail(path, "out of range for a 32-bit integer");
            }
            CheckRange(path, static_cast<double>(v), attrs);
            *static_cast<std::int32_t*>(field) = static_cast<std::int32_t>(v);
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
                const Quat rotation(q[3], q[0], q[1], q[2]);
                if (glm::length(rotation) < 1e-6f) {
                    Fail(path, "a zero quaternion is not a rotation");
                }
                *static_cast<Quat*>(field) = glm::normalize(rotation);
            }
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (!options.references) {
                Fail(path, options.referenceRefusal);
            }
            if (value.is_null()) {
                type.setRef(field, nullptr);
            } else if (value.is_number_integer() ||
                       (value.is_object() && value.contains("template"))) {
                options.references(path, type, field, value);
            } else {
                Fail(path, "expected an object id, null or {\"template\": path}");
            }
            break;
        case FieldKind::Asset: {
            if (value.is_null()) {
                type.setAsset(field, nullptr);
                break;
            }
            if (!value.is_string()) {
                Fail(path, "expected an asset path");
            }
            const std::string assetPath = value.get<std::string>();
            std::shared_ptr<Asset> asset = type.loadAsset(resources, assetPath);
            if (asset == nullptr) {
                if (!options.missingAsset) {
                    Fail(path, "asset \"" + assetPath + "\" not found");
                }
                options.missingAsset(path, assetPath);
                type.setAsset(field, nullptr);
            } else if (!type.setAsset(field, asset)) {
                Fail(path, "asset \"" + assetPath + "\" is of the wrong kind");
            }
            break;
        }
        case FieldKind::Record: {
            if (!value.is_object()) {
                Fail(path, "expected an object");
            }
            FieldCollector fields;
            type.reflect(field, fields);
            ReadFields(path, fields, value);
            break;
        }
        case FieldKind::Array: {
            if (!value.is_array()) {
                Fail(path, "expected an array");
            }
            type.resize(field, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                Read(path + "/" + std::to_string(i), *type.element, type.at(field, i), value[i],
                     attrs);
            }
            break;
        }
    }
}

}  // namespace engine
