#pragma once
// A pooled blood splash; the visible effect is on its template and replays on activation.

#include "world/PoolObject.h"

class BloodEffect : public PoolObject {
    NF_COMPONENT(BloodEffect)
};
