#pragma once
// Scene-data fields of components, listed once per class through a visitor:
//     void Reflect(FieldVisitor& v) override { Base::Reflect(v); v("moveSpeed", moveSpeed); }
// The same list loads scene and template files, copies fields when cloning (remapping
// references into the clone), writes fields back out, and feeds the editor inspector.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class FieldVisitor;
class GameObject;
class Component;
class Resources;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    Enum,          // stored as a 32-bit int
    ObjectRef,     // Ref<GameObject>
    ComponentRef,  // Ref<T> for a component type T
    Asset,         // std::shared_ptr<T> for an Asset type T
    Record,        // a plain struct with its own Reflect(FieldVisitor&)
    Array,         // std::vector of any of the above
};

struct FieldType {
    FieldKind kind;
    const char* typeName = "";
    // ObjectRef / ComponentRef
    Object* (*getRef)(const void* field) = nullptr;
    // Sets the reference from an object or component; for a component ref given a
    // GameObject, takes that object's first component of the field's type. False when the
    // target does not fit the field.
    bool (*setRef)(void* field, Object* target) = nullptr;
    // Asset
    std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;
    bool (*setAsset)(void* field, const std::shared_ptr<Asset>& asset) = nullptr;
    std::shared_ptr<Asset> (*loadAsset)(Resources& resources, const std::string& path) = nullptr;
    // Record
    void (*reflect)(void* record, FieldVisitor& visitor) = nullptr;
    std::size_t recordSize = 0;  // bytes of the record type
    // Array
    const FieldType* element = nullptr;
    std::size_t (*size)(const void* array) = nullptr;
    void (*resize)(void* array, std::size_t n) = nullptr;
    void* (*at)(void* array, std::size_t i) = nullptr;
};

// Validation limits of a numeric field (inclusive; for a vector, of each axis); out-of-range
// scene values are refused.
struct FieldAttrs {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

template <class T>
const FieldType& FieldTypeOf();

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, const FieldType& type, void* field,
                       const FieldAttrs& attrs) = 0;

    template <class T>
    void operator()(const char* name, T& field, const FieldAttrs& attrs = {}) {
        Visit(name, FieldTypeOf<T>(), &field, attrs);
    }
};

// One field found by a visitor pass, for code that walks fields as data.
struct FieldSlot {
    const char* name;
    const FieldType* type;
    void* field;
    FieldAttrs attrs;
};

// Collects the fields of a reflectable thing in declaration order.
class FieldCollector : public FieldVisitor {
  public:
    void Visit(const char* name, const FieldType& type, void* field,
               const FieldAttrs& attrs) override {
        slots.push_back({name, &type, field, attrs});
    }
    std::vector<FieldSlot> slots;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
};

// Loads an asset of type T by path; defined in Resources.h.
template <class T>
std::shared_ptr<Asset> LoadAssetErased(Resources& resources, const std::string& path);
// Points a Ref<T> at `target` (or the first T on a GameObject target); defined in FieldTypes.h.
template <class T>
bool SetRefErased(void* field, Object* target);

template <class T>
FieldType MakeFieldType() {
    // Built once per type by FieldTypeOf<T>().
    FieldType t{FieldKind::Int};
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = FieldKind::Bool;
        t.typeName = "bool";
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>) {
        t.kind = FieldKind::Int;
        t.typeName = "int";
    } else if constexpr (std::is_same_v<T, float>) {
        t.kind = FieldKind::Float;
        t.typeName = "float";
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = FieldKind::String;
        t.typeName = "string";
    } else if constexpr (std::is_same_v<T, Vec2>) {
        t.kind = FieldKind::Vec2;
        t.typeName = "vec2";
    } else if constexpr (std::is_same_v<T, Vec3>) {
        t.kind = FieldKind::Vec3;
        t.typeName = "vec3";
    } else if constexpr (std::is_same_v<T, Vec4>) {
        t.kind = FieldKind::Vec4;
        t.typeName = "vec4";
    } else if constexpr (std::is_same_v<T, Quat>) {
        t.kind = FieldKind::Quat;
        t.typeName = "rotation";
    } else if constexpr (std::is_same_v<T, Color>) {
        t.kind = FieldKind::Color;
        t.typeName = "color";
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == sizeof(std::int32_t), "enum fields are 32-bit");
        t.kind = FieldKind::Enum;
        t.typeName = "enum";
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        t.kind =
            std::is_same_v<Target, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
        if constexpr (requires { Target::StaticTypeName(); }) {
            t.typeName = Target::StaticTypeName().data();
        } else {
            t.typeName = std::is_same_v<Target, GameObject> ? "GameObject" : "component";
        }
        t.getRef = [](const void* f) -> Object* { return static_cast<const T*>(f)->Get(); };
        t.setRef = &SetRefErased<Target>;
    } else if constexpr (IsSharedPtr<T>::value) {
        using Target = typename IsSharedPtr<T>::Target;
        static_assert(std::is_base_of_v<Asset, Target>, "shared_ptr fields hold assets");
        t.kind = FieldKind::Asset;
        t.typeName = "asset";
        t.getAsset = [](const void* f) -> std::shared_ptr<Asset> {
            return *static_cast<const T*>(f);
        };
        t.setAsset = [](void* f, const std::shared_ptr<Asset>& a) -> bool {
            if (a == nullptr) {
                static_cast<T*>(f)->reset();
                return true;
            }
            auto typed = std::dynamic_pointer_cast<Target>(a);
            if (typed == nullptr) {
                return false;
            }
            *static_cast<T*>(f) = std::move(typed);
            return true;
        };
        t.loadAsset = &LoadAssetErased<Target>;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        t.kind = FieldKind::Array;
        t.typeName = "array";
        t.element = &FieldTypeOf<E>();
        t.size = [](const void* a) { return static_cast<const T*>(a)->size(); };
        t.resize = [](void* a, std::size_t n) { static_cast<T*>(a)->resize(n); };
        t.at = [](void* a, std::size_t i) -> void* { return &(*static_cast<T*>(a))[i]; };
    } else if constexpr (Reflectable<T>) {
        t.kind = FieldKind::Record;
        t.typeName = "record";
        t.reflect = [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Reflect(v); };
        t.recordSize = sizeof(T);
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a scene-data field");
    }
    return t;
}

}  // namespace detail
}  // namespace engine
