/*
 * Copies the position and rotation of the chosen pair of grips to the hand targets in the late
 * frame. WeaponPistol and WeaponRifle only select the pair, so a switch shows at the next
 * OnLateFrame.
 */
#include "player/WeaponRigs.h"

void WeaponRigs::Reflect(engine::FieldVisitor& v) {
    v("lh_ik_target", lh_ik_target);
    v("rh_ik_target", rh_ik_target);
    v("lh_pistol", lh_pistol);
    v("rh_pistol", rh_pistol);
    v("lh_refile", lh_refile);
    v("rh_refile", rh_refile);
}

void WeaponRigs::WeaponPistol() {
    curLhTrans = lh_pistol;
    curRhTrans = rh_pistol;
}

void WeaponRigs::WeaponRifle() {
    curLhTrans = lh_refile;
    curRhTrans = rh_refile;
}

void WeaponRigs::OnLateFrame() {
    // Each hand is checked by itself, so one missing grip leaves the other working; before a gun
    // is first selected, both targets stay put.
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
