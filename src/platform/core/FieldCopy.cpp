/*
 * Copies reflected values between two things of the same type, sending object references through
 * `remap` on the way. CopyFields lets the source component visit its own fields; an OffsetCopier
 * turns each field's address into the same place in the destination and hands it to CopyField.
 * CopyField switches on the field's kind and comes back to itself for records and arrays, so
 * nested values take the same path. When a visited field lies outside the thing's own bytes, a
 * second pass pairs both sides' fields by position.
 */
#include "platform/core/FieldCopy.h"

#include <cassert>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace engine {
namespace {

template <class T>
void Assign(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

// Copies each field a pass over `src` visits into the same place of `dst` (a thing of the same
// type and size): no list of fields is built, so a clone's or a renewal's copy allocates
// nothing. A field outside the thing's own bytes is left to the listing copy (`outside`).
class OffsetCopier final : public FieldVisitor {
  public:
    OffsetCopier(const void* src, void* dst, std::size_t size, const RemapFn& remap)
        : srcBase(static_cast<const char*>(src)),
          dstBase(static_cast<char*>(dst)),
          size(size),
          remap(remap) {}
    void Visit(const char* /*name*/, const FieldType& type, void* field,
               const FieldAttrs& /*attrs*/) override {
        // With the source at 1000 and a size of 64, a field at 1024 gives offset 24 and one at
        // 1064 gives 64, which is refused. A field below the base would wrap to a huge unsigned
        // offset.
        const auto offset =
            reinterpret_cast<std::uintptr_t>(field) - reinterpret_cast<std::uintptr_t>(srcBase);
        if (reinterpret_cast<std::uintptr_t>(field) < reinterpret_cast<std::uintptr_t>(srcBase) ||
            offset >= size) {
            outside = true;
            return;
        }
        CopyField(type, dstBase + offset, field, remap);
    }
    bool outside = false;

  private:
    const char* srcBase;
    char* dstBase;
    std::size_t size;
    const RemapFn& remap;
};

// The same copy through two lists of fields, for things whose fields are not all their own
// members.
template <class ReflectFn>
void CopyListed(ReflectFn&& reflect, const void* src, void* dst, const RemapFn& remap) {
    // Slots are paired by index, so `reflect` must visit the same fields in the same order on both
    // sides. This pass copies every listed field again, not just the outside ones.
    FieldCollector from;
    FieldCollector to;
    reflect(const_cast<void*>(src), from);
    reflect(dst, to);
    assert(from.slots.size() == to.slots.size() && "CopyFields: things of different types");
    for (std::size_t i = 0; i < from.slots.size() && i < to.slots.size(); ++i) {
        CopyField(*from.slots[i].type, to.slots[i].field, from.slots[i].field, remap);
    }
}

}  // namespace

void CopyField(const FieldType& type, void* dst, const void* src, const RemapFn& remap) {
    switch (type.kind) {
        case FieldKind::Bool:
            Assign<bool>(dst, src);
            break;
        case FieldKind::Int:
        // Enums are copied as 32-bit integers, so an enum field has to be stored at that width.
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
            // A null reference stays null without asking `remap`, and an empty `remap` keeps the
            // original target.
            if (target != nullptr && remap) {
                target = remap(target);
            }
            // A target the field's type refuses clears the field, so the destination never keeps
            // its old reference.
            if (!type.setRef(dst, target)) {
                type.setRef(dst, nullptr);
            }
            break;
        }
        case FieldKind::Asset:
            type.setAsset(dst, type.getAsset(src));
            break;
        case FieldKind::Record: {
            // The nested copier's base is the record itself, so offsets restart at 0 and are
            // checked against the record's size, not its owner's.
            OffsetCopier copier(src, dst, type.recordSize, remap);
            type.reflect(const_cast<void*>(src), copier);
            if (copier.outside) {
                CopyListed(type.reflect, src, dst, remap);
            }
            break;
        }
        case FieldKind::Array: {
            const std::size_t n = type.size(src);
            // Resizing comes before any element address is taken, since it may move the storage.
            // An empty source array empties the destination.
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
    assert(src.TypeKey() == dst.TypeKey() && "CopyFields: components of different types");
    // sizeof(Component) would put the fields of derived types out of range, so the size is asked
    // of the object.
    OffsetCopier copier(&src, &dst, src.SizeOfType(), remap);
    src.Reflect(copier);
    if (copier.outside) {
        CopyListed([](void* c, FieldVisitor& v) { static_cast<Component*>(c)->Reflect(v); }, &src,
                   &dst, remap);
    }
}

}  // namespace engine
