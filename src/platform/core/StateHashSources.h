#pragma once
// The state hash of one engine: the world placement of every object active in the hierarchy
// of the current scene (in scene order), the random generator's position, then what each
// contributor adds, in the order they joined. Modules and game code contribute the state the
// engine does not know (hit points, magazines, timers). Computed on request, not per frame.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StateHash.h"

namespace engine {

class StateHashSources : public EngineExtension {
  public:
    using Contributor = std::function<void(StateHash& hash)>;

    explicit StateHashSources(Engine& engine) : owner(engine) {}

    static StateHashSources& Of(Engine& engine) { return engine.Extension<StateHashSources>(); }

    // Returns an id for Remove.
    int Add(Contributor contributor);
    void Remove(int id);
    int contributorCount() const { return static_cast<int>(contributors.size()); }

    StateHash Compute() const;

  private:
    Engine& owner;
    std::vector<std::pair<int, Contributor>> contributors;
    int nextId = 1;
};

}  // namespace engine
