#pragma once
// The inspector's model of one component's scene-data fields: lists them through the
// reflection visitor as rows (fields of records and elements of arrays follow their parent
// row one level deeper, in declaration order), reads their values and writes edited ones
// back, numbers clamped to the field's limits. The ImGui inspector draws these rows; tests
// drive it without a window. Row pointers are valid until the component changes shape
// (an array resized) or the next Inspect.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Reflection.h"

namespace engine {

class Component;

class FieldEditor {
  public:
    struct Row {
        const char* name = "";  // the field's name; "" for an array element
        int index = -1;         // position inside its array, -1 for a named field
        int depth = 0;          // 0 for the component's own fields
        const FieldType* type = nullptr;
        void* field = nullptr;
        FieldAttrs attrs;
    };

    // Lists the fields of `component`, replacing the previous list (its room is kept).
    void Inspect(Component& component);
    const std::vector<Row>& rows() const { return list; }
    // The first row of that name at `depth`, or nullptr.
    const Row* Find(std::string_view name, int depth = 0) const;

    // Values by kind. A getter of the wrong kind returns the type's zero; a setter of the
    // wrong kind writes nothing and returns false.
    static bool GetBool(const Row& row);
    static bool SetBool(const Row& row, bool value);
    // Int and Enum rows (an enum as its 32-bit value).
    static int GetInt(const Row& row);
    static bool SetInt(const Row& row, int value);
    static float GetFloat(const Row& row);
    static bool SetFloat(const Row& row, float value);
    static const std::string& GetString(const Row& row);
    static bool SetString(const Row& row, std::string_view value);
    // Vec2 / Vec3 / Vec4 / Color rows: the number of floats (2, 3, 4, 4; 0 for other kinds)
    // and their values, copied to or from `values`.
    static int VectorSize(const Row& row);
    static int GetVector(const Row& row, float* values);
    static bool SetVector(const Row& row, const float* values);
    // Quat rows, as Euler angles in degrees.
    static Vec3 GetEuler(const Row& row);
    static bool SetEuler(const Row& row, Vec3 degrees);
    // ObjectRef / ComponentRef rows: the target, nullptr when empty or destroyed.
    static Object* GetTarget(const Row& row);
    // Array rows: the number of elements.
    static std::size_t ArraySize(const Row& row);

  private:
    class Lister;
    std::vector<Row> list;
};

}  // namespace engine
