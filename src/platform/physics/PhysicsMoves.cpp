// Queued character moves: gathered during the behaviours' step, solved together once it has
// ended. The solve reads the grid and writes only each move's own record, so the job system
// may share the moves among its threads (each with a mover of its own); the results are then
// applied one by one in the order the moves were queued. None of the solves sees another's
// result, so the outcome is the same whatever the number of threads.

#include <algorithm>
#include <cmath>

#include "platform/core/JobSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PhysicsWorldInternal.h"

namespace engine {

void PhysicsWorldInternal::QueueCharacterMove(PhysicsWorld& world, CharacterController& controller,
                                              Vec3 motion) {
    PhysicsWorld::Impl::QueuedMove& move = world.impl->queuedMoves.emplace_back();
    move.controller = &controller;
    move.motion = motion;
    move.id = -1;
}

void PhysicsWorld::Impl::SolveQueuedMoves() {
    if (queuedMoves.empty()) {
        return;
    }
    Flush();
    // Where each capsule stands now, read here: a transform's world placement is settled on
    // reading, which must not happen on several threads at once.
    for (QueuedMove& move : queuedMoves) {
        CharacterController* controller = move.controller.Get();
        move.id = controller != nullptr && controller->IsRunning() ? controller->physicsProxy : -1;
        if (move.id < 0) {
            continue;
        }
        move.start = controller->WorldGeometry();
        move.at = controller->transform().position();
    }
    PhysicsWorld& owner = PhysicsWorld::Of(engine);
    auto solve = [&](CharacterMotion& motion, QueuedMove& move) {
        const CharacterController& controller = *move.controller.Get();
        const int layer = proxies[static_cast<std::size_t>(move.id)].owner->layer();
        CharacterShape shape;
        shape.center = move.start.center;
        shape.radius = move.start.radius;
        shape.halfSegment = 0.5f * Magnitude(move.start.segmentB - move.start.segmentA);
        move.result =
            motion.Move(shape, move.motion, {controller.slopeLimit, controller.stepOffset}, move.id,
                        CollidingLayers(layer));
    };
    if (owner.queryPath == PhysicsWorld::QueryPath::Library) {
        // Bullet's sweeps are not shared among threads.
        for (QueuedMove& move : queuedMoves) {
            if (move.id < 0) {
                continue;
            }
            const CharacterController& controller = *move.controller.Get();
            CharacterShape shape;
            shape.center = move.start.center;
            shape.radius = move.start.radius;
            shape.halfSegment = 0.5f * Magnitude(move.start.segmentB - move.start.segmentA);
            moverId = move.id;
            moverLayer = proxies[static_cast<std::size_t>(move.id)].owner->layer();
            move.result =
                LibraryMove(shape, move.motion,
                            std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) * kDeg2Rad));
        }
        moverId = -1;
    } else {
        JobSystem& jobs = engine.jobs();
        while (threadMovers.size() + 1 < static_cast<std::size_t>(jobs.threadCount())) {
            threadMovers.push_back(std::make_unique<CharacterMotion>(grid));
        }
        jobs.ParallelFor(queuedMoves.size(), [&](std::size_t begin, std::size_t end, int slot) {
            CharacterMotion& motion =
                slot == 0 ? mover : *threadMovers[static_cast<std::size_t>(slot - 1)];
            for (std::size_t i = begin; i < end; ++i) {
                if (queuedMoves[i].id >= 0) {
                    solve(motion, queuedMoves[i]);
                }
            }
        });
    }
    for (QueuedMove& move : queuedMoves) {
        CharacterController* controller = move.controller.Get();
        if (move.id < 0 || controller == nullptr) {
            continue;
        }
        if (controller->transform().position() != move.at) {
            // Queued twice this frame: the second displacement goes on from the first.
            const ColliderGeometry now = controller->WorldGeometry();
            move.result.center = now.center + (move.result.center - move.start.center);
            move.start = now;
        }
        ApplyMove(*controller, move.id, move.start, move.result);
    }
    queuedMoves.clear();
}

}  // namespace engine
