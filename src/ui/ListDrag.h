#pragma once
// Scrolling a list of rows by dragging it: a press on the list's rectangle, but not on a
// button, takes that pointer, and every row's height it then moves scrolls the list one row
// (moving up brings later rows into view) until it is lifted.

namespace engine {
class Engine;
class RectTransform;
struct Pointer;
}  // namespace engine

class ListDrag {
  public:
    // Follows `pointer` over `list`, whose rows are `rowPixels` screen points high, moving
    // `firstRow`. True when it takes a press (the pointer goes to no one else then).
    bool OnPointer(engine::Engine& engine, engine::RectTransform& list,
                   const engine::Pointer& pointer, float rowPixels, int& firstRow);
    // Lets go of the pointer it follows.
    void Reset() { pointerId = kNone; }
    // True while a pointer drags the list.
    bool dragging() const { return pointerId != kNone; }

  private:
    static constexpr int kNone = -1000;
    int pointerId = kNone;
    float carry = 0.0f;  // screen points moved and not yet scrolled
};
