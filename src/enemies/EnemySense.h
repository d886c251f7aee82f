#pragma once
// A zombie's perception: the target is the object tagged "Player", and only while the
// zombie's own object is tagged "Enemy".

#include "enemies/Sense.h"

namespace Quorvel {

class EnemySense : public Sense {
    NF_COMPONENT(EnemySense)
  public:
    // The flood shares one tag lookup a frame (ZombieDetail::Player).
    engine::Transform* FindTarget() override;
};

}  // namespace Quorvel
