// Transform placement: parenting with and without keeping world placement, axes, look-at.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec3;

// Objects are placed in scenes that have no engine, and their world placement is compared with
// values worked out by hand. The conventions throughout are +Z forward, +X right, and a positive
// turn about Y that carries +Z to +X. Later tests cover how writes spread down a hierarchy, which
// side of a rotation a new turn is applied on, and the order in which Euler angles combine.
TEST(TransformTest, ParentingKeepsWorldPlacementOrLocalValuesAsAsked) {
    engine::Scene scene("T", nullptr);
    auto& parent = scene.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(engine::FromEuler({0, 90, 0}));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = scene.CreateObject("Child");
    child.transform().SetPosition({10, 0, 5});

    child.transform().SetParent(&parent.transform(), true);
    ExpectNear(child.transform().position(), {10, 0, 5});
    // The child is 5 along world Z from the parent. The parent's quarter turn makes that its own
    // -X, and its scale of 2 halves the length, giving -2.5.
    ExpectNear(child.transform().localPosition(), {-2.5f, 0, 0});
    // The child still faces world +Z although its parent is turned, so its local rotation must
    // have absorbed the difference.
    ExpectNear(child.transform().forward(), {0, 0, 1});

    auto& other = scene.CreateObject("Other");
    other.transform().SetLocalPosition({0, 0, 1});
    other.transform().SetParent(&parent.transform(), false);
    // The local offset of 1 becomes 2 under the parent's scale, points along +X after the turn,
    // and is added to the parent's 10.
    ExpectNear(other.transform().position(), {12, 0, 0}, "local (0,0,1) scaled by 2, turned right");

    parent.transform().SetPosition({0, 0, 0});
    ExpectNear(other.transform().position(), {2, 0, 0}, "children follow their parent");
}

TEST(TransformTest, AxesLookAtAndRotateAround) {
    engine::Scene scene("T", nullptr);
    auto& object = scene.CreateObject("O");
    ExpectNear(object.transform().forward(), {0, 0, 1});
    ExpectNear(object.transform().right(), {1, 0, 0});
    object.transform().Rotate(engine::Up(), 90.0f);
    ExpectNear(object.transform().forward(), {1, 0, 0}, "a positive turn about Y goes right");

    object.transform().SetPosition({0, 0, 0});
    // LookAt replaces the earlier turn to +X instead of adding to it.
    object.transform().LookAt(Vec3(0, 0, -3));
    ExpectNear(object.transform().forward(), {0, 0, -1});

    object.transform().SetPosition({1, 0, 0});
    object.transform().RotateAround({0, 0, 0}, engine::Up(), 90.0f);
    // A quarter turn about Y carries +X to -Z, so the object circles the origin at the same
    // distance.
    ExpectNear(object.transform().position(), {0, 0, -1});

    const auto revision = object.transform().revision();
    object.transform().SetLocalScale({1, 1, 1});
    // The scale write moves neither the position nor the axes, yet the revision must still grow.
    EXPECT_GT(object.transform().revision(), revision);
}

TEST(TransformTest, AWriteReachesEveryDescendantWhateverWasReadBelowSince) {
    // A chain root/mid/leaf with a sibling, each step reading some of them before the next
    // write: whatever was or was not read, every descendant follows the write and its
    // revision grows; a write of the value already there changes nothing below.
    engine::Scene scene("T", nullptr);
    auto& root = scene.CreateObject("Root");
    auto& mid = scene.CreateObject("Mid", &root.transform());
    auto& leaf = scene.CreateObject("Leaf", &mid.transform());
    auto& side = scene.CreateObject("Side", &root.transform());
    // There is no rotation or scale in this chain, so each world position is a plain sum of local
    // ones, which keeps the expected values below simple.
    mid.transform().SetLocalPosition({0, 1, 0});
    leaf.transform().SetLocalPosition({0, 0, 1});
    side.transform().SetLocalPosition({1, 0, 0});
    engine::Transform* all[] = {&root.transform(), &mid.transform(), &leaf.transform(),
                                &side.transform()};
    struct Step {
        const char* what;
        std::vector<int> read;  // indices into all[] read before the write
        int written;
    };
    // The steps share one scene and build on each other, so their order matters: the third relies
    // on the leaf having been read in the second. Index 0 is the root and 1 the middle object.
    const Step steps[] = {
        {"nothing read", {}, 0},
        {"only the leaf read", {2}, 0},
        {"only the middle read after the leaf was", {1}, 0},
        {"only the sibling read", {3}, 0},
        {"the leaf read, its parent written", {2}, 1},
        {"everything read", {0, 1, 2, 3}, 0},
    };
    for (const Step& step : steps) {
        std::uint32_t before[4];
        for (int i = 0; i < 4; ++i) {
            // Revisions are noted before the reads, so both the reads and the write fall between
            // the two samples.
            before[i] = all[i]->revision();
        }
        for (int i : step.read) {
            (void)all[i]->position();
        }
        all[step.written]->SetLocalPosition(all[step.written]->localPosition() + Vec3(1, 0, 0));
        for (int i = 0; i < 4; ++i) {
            const bool below = all[i]->IsChildOf(*all[step.written]);
            // The check works both ways. When the middle object is written, the leaf's revision
            // must grow while those of the root and the sibling stay put.
            EXPECT_EQ(all[i]->revision() > before[i], below) << step.what << ", object " << i;
        }
        const float rootX = root.transform().localPosition().x;
        const float midX = mid.transform().localPosition().x;
        // The root moves in five of the six steps and the middle object in one, so the leaf ends
        // at (5 + 1, 1, 1).
        ExpectNear(leaf.transform().position(), {rootX + midX, 1, 1}, step.what);
        ExpectNear(side.transform().position(), {rootX + 1, 0, 0}, step.what);
    }
    (void)leaf.transform().position();
    // The leaf was read just before this, so no earlier write is still waiting to reach it when
    // the revision is taken.
    const auto leafRevision = leaf.transform().revision();
    mid.transform().SetLocalPosition(mid.transform().localPosition());
    mid.transform().SetLocalRotation(mid.transform().localRotation());
    EXPECT_EQ(leaf.transform().revision(), leafRevision) << "an unchanged write";
}

TEST(TransformTest, RotatingATurnedObjectComposesInItsOwnFrameOrTheWorlds) {
    // Each start is already turned, so a turn applied on the wrong side of the rotation
    // lands elsewhere. The turn is 90 degrees about X (+Z goes to -Y), given as an axis and
    // as Euler angles.
    struct Case {
        Vec3 parentEuler;
        Vec3 ownEuler;
        engine::Space space;
        Vec3 forward;
        Vec3 up;
        const char* what;
    };
    // Take the first two rows. The object faces +X after its own turn. About its own right axis,
    // it tips down to -Y; about world X, forward lies on the axis and stays at +X while up goes to
    // +Z. The last two rows roll the parent by 90 degrees, so that world X is no longer the
    // parent's X.
    const Case cases[] = {
        {{0, 0, 0}, {0, 90, 0}, engine::Space::Self, {0, -1, 0}, {1, 0, 0}, "own right axis"},
        {{0, 0, 0}, {0, 90, 0}, engine::Space::World, {1, 0, 0}, {0, 0, 1}, "world X"},
        {{0, 0, 90},
         {0, 90, 0},
         engine::Space::Self,
         {1, 0, 0},
         {0, 1, 0},
         "own axis, rolled parent"},
        {{0, 0, 90},
         {0, 90, 0},
         engine::Space::World,
         {0, 0, 1},
         {-1, 0, 0},
         "world X, rolled parent"},
    };
    for (const bool asEuler : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (asEuler ? " (Euler)" : " (axis)"));
            // A new scene for each case keeps one turn from adding to the last.
            engine::Scene scene("T", nullptr);
            auto& parent = scene.CreateObject("Parent");
            parent.transform().SetLocalEulerAngles(c.parentEuler);
            auto& object = scene.CreateObject("O", &parent.transform());
            object.transform().SetLocalEulerAngles(c.ownEuler);
            if (asEuler) {
                object.transform().Rotate(Vec3(90, 0, 0), c.space);
            } else {
                object.transform().Rotate(engine::Right(), 90.0f, c.space);
            }
            ExpectNear(object.transform().forward(), c.forward, "forward");
            ExpectNear(object.transform().up(), c.up, "up");
            // A world-space turn of the child has to be converted into the parent's frame, not
            // applied to the parent.
            ExpectNear(parent.transform().forward(),
                       engine::FromEuler(c.parentEuler) * Vec3(0, 0, 1),
                       "the parent stays as it was");
        }
    }
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Angles are compared as numbers here, so 270 and 300 must come back as written and not as -90
    // and -60.
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(300, 45, 0)}) {
        ExpectNear(engine::ToEuler(engine::FromEuler(e)), e);
    }
}

TEST(TransformTest, EulerAnglesTurnAboutYThenXThenZ) {
    using engine::AngleAxis;
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(-75, 160, 5), Vec3(90, 0, -45), Vec3(0, -30, 200)}) {
        // The rightmost factor acts first on a vector: Z, then X, then Y about fixed axes, which
        // equals Y, then X, then Z about the object's own axes.
        const engine::Quat composed = AngleAxis(e.y, engine::Up()) *
                                      AngleAxis(e.x, engine::Right()) *
                                      AngleAxis(e.z, engine::Forward());
        // Rotations are compared instead of angles because different triples can describe the same
        // rotation, as happens at a pitch of 90 degrees in the third case.
        EXPECT_LT(engine::Angle(engine::FromEuler(e), composed), 1e-3f) << e.x << " " << e.y;
    }
}

}  // namespace
}  // namespace nftest
