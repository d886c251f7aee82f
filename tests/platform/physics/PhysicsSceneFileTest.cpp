// Physics components in scene files: a small arena loads and runs; bad sizes are refused at
// load with an error naming the file, the component and the object.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/SceneFile.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// The whole file becomes one string by streaming its buffer. A file that cannot be opened gives an
// empty string, so the failure shows up later in the load, not here.
std::string ReadPhysicsFixture(const std::string& name) {
    std::ifstream in(Fixture("physics/" + name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PhysicsSceneFileTest, ArenaLoadsAndItsShapesAreLive) {
    TestEngine t;
    t.LoadScene("Arena", [&](engine::Scene& s) {
        engine::SceneFile::LoadInto(s, "arena.json", ReadPhysicsFixture("arena.json"),
                                    {t->resources(), t->components(), t->settings()});
    });
    // The ray runs along +Z at height 0.5 and can return only objects on the Obstacle layer. No
    // step is run after the load, so the shapes must already answer queries.
    auto hit = engine::Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10.0f,
                                        engine::Physics::GetMask({"Obstacle"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "Crate");
    auto* cc = t.scene().Find("Player")->GetComponent<engine::CharacterController>();
    ASSERT_NE(cc, nullptr);
    // The downward move comes before the grounded check, so that the controller has been pressed
    // towards the floor when its state is read.
    cc->Move({0, -1, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_FLOAT_EQ(cc->radius, 0.4f);
}

// The error text leaves out the file name, which the test puts in front before it compares.
struct BadPhysicsFile {
    const char* file;
    const char* error;
};

class BadPhysicsFileTest : public ::testing::TestWithParam<BadPhysicsFile> {};

TEST_P(BadPhysicsFileTest, IsRefusedNamingTheObject) {
    TestEngine t;
    const BadPhysicsFile& bad = GetParam();
    // The file is loaded into this separate scene; the test engine only lends its resources,
    // components and settings.
    engine::Scene scene("Bad", nullptr);
    try {
        engine::SceneFile::LoadInto(scene, bad.file, ReadPhysicsFixture(bad.file),
                                    {t->resources(), t->components(), t->settings()});
        // Reached only when the load throws nothing. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << bad.file << " loaded";
    } catch (const engine::SceneLoadError& e) {
        // The whole message is compared, so a change of wording or number format breaks these
        // cases.
        EXPECT_EQ(std::string(e.what()), std::string(bad.file) + bad.error);
    }
}

// The capsule's diameter of 1 means a radius of 0.5, against a height of 0.8. With 3 vertices the
// valid triangle indices are 0 to 2, so 3 is the first one refused.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BadPhysicsFileTest,
    ::testing::Values(
        BadPhysicsFile{"zero_box.json",
                       ": /objects/0/components/0: BoxCollider on \"Wall\": size must be greater "
                       "than 0 on every axis, got (0, 2, 1)"},
        BadPhysicsFile{"negative_sphere.json",
                       ": /objects/0/components/0: SphereCollider on \"Pickup\": radius must be "
                       "greater than 0, got -0.5"},
        BadPhysicsFile{"short_capsule.json",
                       ": /objects/0/components/0: CapsuleCollider on \"Zombie\": height 0.8 is "
                       "shorter than the diameter 1"},
        BadPhysicsFile{"short_controller.json",
                       ": /objects/0/components/0: CharacterController on \"Player\": height 1 "
                       "is shorter than the diameter 1.2"},
        BadPhysicsFile{"bad_mesh_index.json",
                       ": /objects/0/components/0: MeshCollider on \"Ramp\": triangle index 3 is "
                       "outside the 3 vertices"}));

}  // namespace
}  // namespace nftest
