#pragma once
// The player's side of perception: the same sectors and sight test, with no target of its own.

#include "enemies/Sense.h"

namespace Quorvel {

class ActorSense : public Sense {
    NF_COMPONENT(ActorSense)
};

}  // namespace Quorvel
