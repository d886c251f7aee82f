/*
 * Maps each gun row's named hand grips to slots of one array and moves the two IK targets onto the
 * current pair. GripSlot is the single place that decides where a grip lives, and Reflect,
 * UseGripsOf and Grip all go through it, so rows naming the same grip share one slot. UseGripsOf
 * picks the current pair, which OnLateFrame then follows until another gun is chosen.
 */
#include "player/WeaponRigs.h"

#include <stdexcept>
#include <string>

namespace {

const char* GripName(const GunKind& gun, int hand) {
    return hand == 0 ? gun.leftGrip : gun.rightGrip;
}

}  // namespace

int WeaponRigs::GripSlot(std::size_t row, int hand) {
    const std::span<const GunKind> guns = GunKinds::All();
    const std::string_view name = GripName(guns[row], hand);
    if (name.empty()) {
        return -1;
    }
    // The search includes the row itself, so a named grip always finds a slot. If rows 0 and 1
    // name the same left grip, both get slot 0, while a right grip first named by row 2 gets 2 * 2
    // + 1 = 5.
    for (std::size_t first = 0; first <= row; ++first) {
        if (name == GripName(guns[first], hand)) {
            return static_cast<int>(2 * first) + hand;
        }
    }
    return -1;
}

void WeaponRigs::Reflect(engine::FieldVisitor& v) {
    v("lh_ik_target", lh_ik_target);
    v("rh_ik_target", rh_ik_target);
    const std::span<const GunKind> guns = GunKinds::All();
    for (std::size_t row = 0; row < guns.size() && row < GunKinds::kMaxGuns; ++row) {
        for (int hand = 0; hand < 2; ++hand) {
            const int slot = GripSlot(row, hand);
            // Registers a field just from the row that owns its slot, so a shared name is not
            // visited twice.
            if (slot == static_cast<int>(2 * row) + hand) {
                v(GripName(guns[row], hand), grips[static_cast<std::size_t>(slot)]);
            }
        }
    }
}

void WeaponRigs::UseGripsOf(const GunKind& gun) {
    const std::span<const GunKind> guns = GunKinds::All();
    // The row number comes from the address, so gun must be an element of the table itself, not a
    // copy of one.
    const auto row = static_cast<std::size_t>(&gun - guns.data());
    if (row >= guns.size() || row >= GunKinds::kMaxGuns) {
        return;
    }
    const int left = GripSlot(row, 0);
    const int right = GripSlot(row, 1);
    if (left < 0 && right < 0) {
        return;
    }
    // A gun naming one grip clears the other hand, whose target OnLateFrame then leaves where it
    // is.
    curLhTrans =
        left >= 0 ? grips[static_cast<std::size_t>(left)] : engine::Ref<engine::GameObject>();
    curRhTrans =
        right >= 0 ? grips[static_cast<std::size_t>(right)] : engine::Ref<engine::GameObject>();
}

void WeaponRigs::WeaponPistol() {
    if (const GunKind* gun = GunKinds::Find(weapon_type_pistol)) {
        UseGripsOf(*gun);
    }
}

void WeaponRigs::WeaponRifle() {
    if (const GunKind* gun = GunKinds::Find(weapon_type_rifle)) {
        UseGripsOf(*gun);
    }
}

engine::Ref<engine::GameObject>& WeaponRigs::Grip(std::string_view field) {
    const std::span<const GunKind> guns = GunKinds::All();
    for (std::size_t row = 0; row < guns.size() && row < GunKinds::kMaxGuns; ++row) {
        for (int hand = 0; hand < 2; ++hand) {
            if (field == GripName(guns[row], hand)) {
                // This refers to the stored slot, whereas the current grips are copies, so
                // assigning a new object here takes effect at the next UseGripsOf.
                return grips[static_cast<std::size_t>(GripSlot(row, hand))];
            }
        }
    }
    throw std::out_of_range("no gun has the grip field " + std::string(field));
}

void WeaponRigs::OnLateFrame() {
    // Each hand needs both its target and its grip, so one hand can be driven without the other.
    if (lh_ik_target && curLhTrans) {
        lh_ik_target->transform().SetPosition(curLhTrans->transform().position());
    }
    if (rh_ik_target && curRhTrans) {
        rh_ik_target->transform().SetPosition(curRhTrans->transform().position());
    }
    if (lh_ik_target && curLhTrans) {
        lh_ik_target->transform().SetRotation(curLhTrans->transform().rotation());
    }
    if (rh_ik_target && curRhTrans) {
        rh_ik_target->transform().SetRotation(curRhTrans->transform().rotation());
    }
}
