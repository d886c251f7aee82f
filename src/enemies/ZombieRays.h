#pragma once
// The rays the zombies' thinking casts, cast together: at the first sight test or obstacle
// probe of a frame, the sight rays toward the player of every living zombie near enough to see
// him and the obstacle probe of every patrolling zombie that may step this frame go out as one
// batch on the job system's threads (Physics::Raycasts). Each zombie keeps its results with
// where they were cast from and to; a test made from there to there this frame reads them,
// any other casts its own ray. A kept result is what the test's own ray would give, so the
// batch changes no outcome, whatever the number of threads.

#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace Quorvel {
class Sense;
}
class AiActionPatrol;

class ZombieRays : public engine::EngineExtension {
  public:
    explicit ZombieRays(engine::Engine& engine);

    static ZombieRays& Of(engine::Engine& engine) { return engine.Extension<ZombieRays>(); }

    // Casts this frame's batch unless it was cast already.
    void Prepare();
    // The frame the last batch was cast in (-1: none yet).
    int castFrame() const { return frame; }

  private:
    void TakeRosterRoom();

    engine::Engine& owner;
    int frame = -1;
    std::vector<engine::RaycastQuery> rays;
    // Who asked for which rays: the first of their rays' indices, in the batch's order.
    struct Asker {
        Quorvel::Sense* sense = nullptr;
        AiActionPatrol* patrol = nullptr;
        std::size_t first = 0;
    };
    std::vector<Asker> askers;
};
