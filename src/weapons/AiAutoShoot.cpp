/*
 * Looks up both components on its own object at creation; if either is missing, no shot is fired.
 */
#include "weapons/AiAutoShoot.h"

#include "player/Character.h"
#include "weapons/AiAutoAim.h"

void AiAutoShoot::OnCreate() {
    charactor = GetComponent<Character>();
    autoAim = GetComponent<AiAutoAim>();
}

void AiAutoShoot::OnFrame() {
    if (autoAim && autoAim->IsTargetLocked() && charactor) {
        charactor->Shoot();
    }
}
