#pragma once
// Collide-and-slide for an upright capsule against the shapes of a CollisionGrid: the move is
// cut into sub-steps shorter than half the radius; after each one the capsule is pushed out
// of what it overlaps (walkable ground straight up, walls sideways), low steps are climbed,
// and a sub-step that cannot be resolved is undone, so a move never ends inside anything.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/CollisionGrid.h"

namespace engine {

struct CharacterShape {
    Vec3 center{0.0f};
    float halfSegment = 0.5f;  // half the distance between the two cap centres
    float radius = 0.5f;
};

struct CharacterMoveSettings {
    float slopeLimitDegrees = 45.0f;
    float stepOffset = 0.3f;
};

struct CharacterMoveResult {
    Vec3 center{0.0f};
    std::uint32_t flags = 0;  // CollisionFlags bits
};

class CharacterMotion {
  public:
    // `accept(id, item)` tells which grid items block the capsule.
    using Filter = std::function<bool(int, const GridItem&)>;

    CharacterMotion(CollisionGrid& grid, const Filter& accept);

    CharacterMoveResult Move(const CharacterShape& shape, Vec3 motion,
                             const CharacterMoveSettings& settings);

  private:
    struct Resolved {
        Vec3 center{0.0f};
        std::uint32_t flags = 0;
        bool clear = true;  // ended without overlap
    };

    Resolved Resolve(Vec3 center);
    void Gather(Vec3 center, float reach);
    struct Touch {
        Vec3 normal{0.0f};   // from the item toward the capsule
        float depth = 0.0f;  // how far the capsule has to move along the normal
        Vec3 point{0.0f};    // nearest point on the item
        bool onWalkableFace = false;
    };
    // Overlap of the capsule at `center` with one item: false when apart.
    bool Contact(Vec3 center, const GridItem& item, Touch& touch) const;

    CollisionGrid& grid;
    const Filter& accept;
    CharacterShape shape;
    float cosSlope = 0.7071f;
    float stepOffset = 0.3f;
    std::vector<int> candidates;
};

}  // namespace engine
