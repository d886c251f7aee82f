#pragma once
// The overlay passes (the UI, the editor view) drawn over the finished scene in ascending
// order (equal orders in the order they were added), each from the baseline state the
// renderer promises (Renderer::AddOverlayPass).

#include <functional>
#include <vector>

namespace engine {

class FrameTargets;

class OverlayPasses {
  public:
    // Returns an id for Remove.
    int Add(std::function<void()> pass, int order);
    void Remove(int id);

    // Runs every pass into the overlay target, which is bound in the baseline state before
    // each. A pass may add or remove passes while it runs.
    void Run(FrameTargets& targets);

  private:
    struct Overlay {
        int id;
        int order;
        std::function<void()> pass;
    };
    std::vector<Overlay> overlays;
    int nextId = 1;
};

}  // namespace engine
