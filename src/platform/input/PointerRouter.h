#pragma once
// The pointers down this frame (the mouse with its left button held, fingers), in screen
// points, and who owns each: a pointer that begins is offered to the handlers in ascending
// order; the first that returns true owns it and alone sees its later Moved and Ended
// phases. An ended pointer stays listed for the frame it ended in.

#include <functional>
#include <map>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;  // Input::kMousePointerId for the mouse, else the finger id
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // movement this frame
    PointerPhase phase = PointerPhase::Began;
};

class PointerRouter {
  public:
    using Handler = std::function<bool(const Pointer& pointer)>;

    // Returns an id for RemoveHandler.
    int AddHandler(Handler handler, int order);
    // Also forgets the pointers it owns.
    void RemoveHandler(int id);

    // A new frame: ended pointers leave, the rest stand still until moved.
    void BeginFrame();
    // A pointer already down moves instead of beginning again.
    void Began(int id, Vec2 position);
    // No-ops for a pointer that is not down.
    void Moved(int id, Vec2 position);
    void Ended(int id, Vec2 position);

    const std::vector<Pointer>& all() const { return pointers; }
    const Pointer* Find(int id) const;

  private:
    struct HandlerEntry {
        int id;
        int order;
        Handler handler;
    };
    // The pointer of that id moved to `position`, if it is down; else nullptr.
    Pointer* MoveDown(int id, Vec2 position);
    void NotifyOwner(int pointerId);

    std::vector<Pointer> pointers;
    std::map<int, int> owners;  // pointer id -> handler id
    std::vector<HandlerEntry> handlers;
    int nextId = 1;
};

}  // namespace engine
