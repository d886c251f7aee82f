/*
 * Flattens a component's reflected fields into rows that point straight into the live component,
 * then reads and writes values through those pointers. Inspect refills the list by passing a
 * Lister to the component's Reflect; the static getters and setters need only a row, not the list.
 * They test the row's kind before casting its untyped pointer, which is what makes the cast valid.
 */
#include "platform/editor/FieldEditor.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace engine {
namespace {

// False for a default Row too, since its type and field are null; once this returns true, callers
// may dereference both.
bool Is(const FieldEditor::Row& row, FieldKind kind) {
    return row.type != nullptr && row.field != nullptr && row.type->kind == kind;
}

// The limits are doubles, which hold 32-bit ints and floats exactly, so a value within them comes
// back unchanged. With limits 0 and 10, 15 becomes 10. std::clamp requires min <= max.
template <class T>
T Clamped(T value, const FieldAttrs& attrs) {
    const double v = std::clamp(static_cast<double>(value), attrs.min, attrs.max);
    return static_cast<T>(v);
}

}  // namespace

// Walks a component's fields, records and arrays included, appending one row per field.
class FieldEditor::Lister : public FieldVisitor {
  public:
    explicit Lister(std::vector<Row>& rows) : rows(rows) {}

    void Visit(const char* name, const FieldType& type, void* field,
               const FieldAttrs& attrs) override {
        Add(name, -1, type, field, attrs);
    }

  private:
    // Recurses depth first, so a parent's row precedes its children. An array of two ints in the
    // component gives depths 0, 1, 1 with indexes -1, 0, 1; if the elements were records, their
    // fields would sit at depth 2.
    void Add(const char* name, int index, const FieldType& type, void* field,
             const FieldAttrs& attrs) {
        rows.push_back({name, index, depth, &type, field, attrs});
        ++depth;
        if (type.kind == FieldKind::Record) {
            // The record reports its fields back through Visit on this same Lister, so they pick
            // up the raised depth.
            type.reflect(field, *this);
        } else if (type.kind == FieldKind::Array) {
            const std::size_t n = type.size(field);
            for (std::size_t i = 0; i < n; ++i) {
                // Elements have no attributes of their own and take the array's, so its limits
                // apply to each number inside.
                Add("", static_cast<int>(i), *type.element, type.at(field, i), attrs);
            }
        }
        // Must balance the increment above, or later siblings would be listed as children of this
        // field.
        --depth;
    }

    std::vector<Row>& rows;
    int depth = 0;
};

void FieldEditor::Inspect(Component& component) {
    list.clear();
    Lister lister(list);
    component.Reflect(lister);
}

// Compares the text of the names, not their pointers. The result points into the list, so the next
// Inspect invalidates it.
const FieldEditor::Row* FieldEditor::Find(std::string_view name, int depth) const {
    for (const Row& row : list) {
        if (row.depth == depth && name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

bool FieldEditor::GetBool(const Row& row) {
    return Is(row, FieldKind::Bool) && *static_cast<const bool*>(row.field);
}

bool FieldEditor::SetBool(const Row& row, bool value) {
    if (!Is(row, FieldKind::Bool)) {
        return false;
    }
    *static_cast<bool*>(row.field) = value;
    return true;
}

int FieldEditor::GetInt(const Row& row) {
    if (!Is(row, FieldKind::Int) && !Is(row, FieldKind::Enum)) {
        return 0;
    }
    return *static_cast<const std::int32_t*>(row.field);
}

bool FieldEditor::SetInt(const Row& row, int value) {
    if (!Is(row, FieldKind::Int) && !Is(row, FieldKind::Enum)) {
        return false;
    }
    *static_cast<std::int32_t*>(row.field) = Clamped(value, row.attrs);
    return true;
}

float FieldEditor::GetFloat(const Row& row) {
    return Is(row, FieldKind::Float) ? *static_cast<const float*>(row.field) : 0.0f;
}

bool FieldEditor::SetFloat(const Row& row, float value) {
    if (!Is(row, FieldKind::Float)) {
        return false;
    }
    *static_cast<float*>(row.field) = Clamped(value, row.attrs);
    return true;
}

// Returns a reference, so the wrong-kind case needs a string that outlives the call, hence the
// static.
const std::string& FieldEditor::GetString(const Row& row) {
    static const std::string kEmpty;
    return Is(row, FieldKind::String) ? *static_cast<const std::string*>(row.field) : kEmpty;
}

bool FieldEditor::SetString(const Row& row, std::string_view value) {
    if (!Is(row, FieldKind::String)) {
        return false;
    }
    static_cast<std::string*>(row.field)->assign(value);
    return true;
}

int FieldEditor::VectorSize(const Row& row) {
    if (row.type == nullptr || row.field == nullptr) {
        return 0;
    }
    switch (row.type->kind) {
        case FieldKind::Vec2:
            return 2;
        case FieldKind::Vec3:
            return 3;
        case FieldKind::Vec4:
        case FieldKind::Color:
            return 4;
        default:
            return 0;
    }
}

int FieldEditor::GetVector(const Row& row, float* values) {
    // Vec2/3/4 and Color are plain runs of floats.
    const int n = VectorSize(row);
    // For other kinds n is 0 and nothing is copied, so a null field is never read and the caller's
    // values stay as they were.
    std::copy_n(static_cast<const float*>(row.field), n, values);
    return n;
}

bool FieldEditor::SetVector(const Row& row, const float* values) {
    const int n = VectorSize(row);
    if (n == 0) {
        return false;
    }
    float* out = static_cast<float*>(row.field);
    for (int i = 0; i < n; ++i) {
        // Each float is clamped on its own: with limits 0 and 1, (2, 0.5, -1) is stored as (1,
        // 0.5, 0).
        out[i] = Clamped(values[i], row.attrs);
    }
    return true;
}

Vec3 FieldEditor::GetEuler(const Row& row) {
    return Is(row, FieldKind::Quat) ? ToEuler(*static_cast<const Quat*>(row.field)) : Vec3(0.0f);
}

// Replaces the whole rotation; unlike the numeric setters, it does not apply the row's limits.
bool FieldEditor::SetEuler(const Row& row, Vec3 degrees) {
    if (!Is(row, FieldKind::Quat)) {
        return false;
    }
    *static_cast<Quat*>(row.field) = FromEuler(degrees);
    return true;
}

Object* FieldEditor::GetTarget(const Row& row) {
    if (!Is(row, FieldKind::ObjectRef) && !Is(row, FieldKind::ComponentRef)) {
        return nullptr;
    }
    return row.type->getRef(row.field);
}

std::size_t FieldEditor::ArraySize(const Row& row) {
    return Is(row, FieldKind::Array) ? row.type->size(row.field) : 0;
}

}  // namespace engine
