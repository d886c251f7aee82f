#pragma once
// What a running game holds that a scene load must give back: objects and components alive,
// message-center subscriptions, physics colliders and Bullet's objects, navigation agents
// and crowd slots. Compared before and after scene loads to find leaks.

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

struct LiveCounts {
    std::int64_t objects = 0;      // engine objects and components in the process
    std::int64_t observers = 0;    // message-center subscriptions
    std::int64_t colliders = 0;    // colliders in the physics world
    std::int64_t bodies = 0;       // Bullet collision objects
    std::int64_t agents = 0;       // running navigation agents
    std::int64_t crowdAgents = 0;  // crowd slots in use

    static LiveCounts Of(engine::Engine& engine);
    // "objects 812, observers 3, ..."
    std::string Text() const;

    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};
