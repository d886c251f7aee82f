#pragma once
// Stacks UI elements top to bottom in its canvas so that none covers another on any screen:
// each item keeps its size and horizontal placement and is anchored to the canvas's top edge,
// `gap` apart, the gaps shrinking to `minGap` when the canvas is too low for them and the
// whole column centred vertically when there is room to spare. Inactive items take no room.
// Laid out again whenever the canvas changes size or an item is shown or hidden.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

class ColumnLayout : public engine::Behaviour {
    NF_COMPONENT(ColumnLayout)
  public:
    std::vector<engine::Ref<engine::RectTransform>> items;  // top first
    float margin = 16.0f;  // canvas units kept free above and below the column
    float gap = 30.0f;     // canvas units between two items when there is room
    float minGap = 6.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnLateFrame() override;
    // Places the items now.
    void Layout();

  private:
    engine::Vec2 laidOutFor{0.0f};
    std::vector<bool> laidOutShown;
};
