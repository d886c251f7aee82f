#pragma once
// A zombie's perception: the target is the object tagged "Player", and only while the
// zombie's own object is tagged "Enemy".

#include "enemies/Sense.h"

namespace Quorvel {

class EnemySense : public Sense {
    NF_COMPONENT(EnemySense)
  public:
    // One tag lookup per call.
    engine::Transform* FindTarget() override;
};

}  // namespace Quorvel
