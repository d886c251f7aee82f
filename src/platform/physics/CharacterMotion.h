#pragma once
// Collide-and-slide for an upright capsule against the shapes of a CollisionGrid: the move is
// cut into sub-steps shorter than half the radius; after each one the capsule is pushed out
// of what it overlaps (walkable ground straight up, walls sideways), low steps are climbed,
// and a sub-step that cannot be resolved is undone, so a move never ends inside anything.
// Shapes are gathered once for a stretch of sub-steps, from a box just large enough for it;
// a sub-step that ends outside that box gathers again, so nothing it touches is missed.

#include <cstdint>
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
    explicit CharacterMotion(CollisionGrid& grid);

    // Items on `layers` block the capsule, except those of `ignoreOwner` (the mover itself),
    // triggers and simulated bodies.
    CharacterMoveResult Move(const CharacterShape& shape, Vec3 motion,
                             const CharacterMoveSettings& settings, int ignoreOwner,
                             std::uint32_t layers);

  private:
    struct Resolved {
        Vec3 center{0.0f};
        std::uint32_t flags = 0;
        bool clear = true;         // ended without overlap
        bool sideByFixed = false;  // pushed sideways by something other than a character
    };

    Resolved Resolve(Vec3 center);
    // Candidates for a capsule anywhere within `flat` (X, Z) and `up` (Y) of `center`.
    void Gather(Vec3 center, float flat, float up);
    // Whether a capsule anywhere within `flat` and `up` of `center` lies inside the
    // gathered box.
    bool Covered(Vec3 center, float flat, float up) const;
    struct Touch {
        Vec3 normal{0.0f};   // from the item toward the capsule
        float depth = 0.0f;  // how far the capsule has to move along the normal
        Vec3 point{0.0f};    // nearest point on the item
        bool onWalkableFace = false;
    };
    // Overlap of the capsule at `center` with one item: false when apart.
    bool Contact(Vec3 center, const GridItem& item, Touch& touch) const;
    // A gathered item as Resolve reads it in every round: its bounds, and the shape of an
    // upright capsule (another character, most of the candidates in a horde), whose contact
    // is solved from these fields alone; any other shape is copied whole into `shapes`.
    struct Candidate {
        Vec3 boundsMin{0.0f};
        Vec3 boundsMax{0.0f};
        Vec3 a{0.0f};     // one end of an upright capsule
        float bY = 0.0f;  // height of its other end
        float radius = 0.0f;
        int item = -1;           // an upright capsule's grid id, else its index in `shapes`
        bool upright = false;    // an upright capsule: the fields above are its shape
        bool character = false;  // tagged GridTagCharacter
    };
    // Contact with a candidate: an upright capsule directly, anything else by Contact.
    bool Touches(Vec3 center, const Candidate& candidate, Touch& touch) const;

    CollisionGrid& grid;
    int ignoreOwner = -1;
    std::uint32_t layers = 0;
    CharacterShape shape;
    float cosSlope = 0.7071f;
    float cosSlopeOf = -1.0f;  // the slope limit (degrees) cosSlope is the cosine of; none yet
    float stepOffset = 0.3f;
    // The gathered items, in the grid's order: each sub-step reads them several times. The
    // first candidateCount are this gather's; the room is kept from one gather to the next.
    std::vector<Candidate> candidates;
    std::size_t candidateCount = 0;
    // Copies of the gathered shapes other than upright capsules (room as for candidates).
    std::vector<GridItem> shapes;
    // The ids filed near, before their bounds are tested.
    std::vector<int> filed;
    static constexpr std::size_t kCandidateRoom = 4096;
    Vec3 gatheredAt{0.0f};
    float gatheredFlat = -1.0f;
    float gatheredUp = -1.0f;
};

}  // namespace engine
