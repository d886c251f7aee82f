/*
 * Copies one reflected value by switching on its kind: plain kinds are assigned through a cast,
 * while records and arrays recurse until they reach such kinds. CopyFields starts this for a whole
 * component, reflecting both sides and pairing their slots by position, so source and destination
 * must list the same fields in the same order.
 */
#include "platform/core/FieldCopy.h"

#include <cassert>
#include <string>

#include "platform/core/Component.h"

namespace engine {
namespace {

template <class T>
void Assign(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

}  // namespace

void CopyField(const FieldType& type, void* dst, const void* src, const RemapFn& remap) {
    switch (type.kind) {
        case FieldKind::Bool:
            Assign<bool>(dst, src);
            break;
        case FieldKind::Int:
        case FieldKind::Enum:
            Assign<std::int32_t>(dst, src);
            break;
        case FieldKind::Float:
            Assign<float>(dst, src);
            break;
        case FieldKind::String:
            Assign<std::string>(dst, src);
            break;
        case FieldKind::Vec2:
            Assign<Vec2>(dst, src);
            break;
        case FieldKind::Vec3:
            Assign<Vec3>(dst, src);
            break;
        case FieldKind::Vec4:
            Assign<Vec4>(dst, src);
            break;
        case FieldKind::Quat:
            Assign<Quat>(dst, src);
            break;
        case FieldKind::Color:
            Assign<Color>(dst, src);
            break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* target = type.getRef(src);
            // A null reference or an empty remap skips the call, and the target is then copied as
            // it is.
            if (target != nullptr && remap) {
                target = remap(target);
            }
            // setRef returns false and leaves the field alone when the target does not fit, say a
            // remapped object without the needed component. Storing null then keeps the
            // destination's old reference from surviving the copy.
            if (!type.setRef(dst, target)) {
                type.setRef(dst, nullptr);
            }
            break;
        }
        case FieldKind::Asset:
            type.setAsset(dst, type.getAsset(src));
            break;
        case FieldKind::Record: {
            FieldCollector from;
            FieldCollector to;
            // reflect takes a mutable pointer, hence the cast; the source slots are only read
            // from.
            type.reflect(const_cast<void*>(src), from);
            type.reflect(dst, to);
            assert(from.slots.size() == to.slots.size());
            for (std::size_t i = 0; i < from.slots.size(); ++i) {
                CopyField(*from.slots[i].type, to.slots[i].field, from.slots[i].field, remap);
            }
            break;
        }
        case FieldKind::Array: {
            const std::size_t n = type.size(src);
            // Resizing comes first so that at(dst, i) has an element to address. With 5 elements
            // in dst and 2 in src, dst ends with 2.
            type.resize(dst, n);
            for (std::size_t i = 0; i < n; ++i) {
                CopyField(*type.element, type.at(dst, i), type.at(const_cast<void*>(src), i),
                          remap);
            }
            break;
        }
    }
}

void CopyFields(Component& src, Component& dst, const RemapFn& remap) {
    FieldCollector from;
    FieldCollector to;
    src.Reflect(from);
    dst.Reflect(to);
    assert(from.slots.size() == to.slots.size() && "CopyFields: components of different types");
    for (std::size_t i = 0; i < from.slots.size() && i < to.slots.size(); ++i) {
        CopyField(*from.slots[i].type, to.slots[i].field, from.slots[i].field, remap);
    }
}

}  // namespace engine
