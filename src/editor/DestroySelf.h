#pragma once
// A marker designers put on authoring-only objects; it has no fields and does nothing.

#include "platform/core/Component.h"

class DestroySelf : public engine::Component {
    NF_COMPONENT(DestroySelf)
};
