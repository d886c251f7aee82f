// Transform placement: parenting with and without keeping world placement, axes, look-at.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec3;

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
    ExpectNear(child.transform().localPosition(), {-2.5f, 0, 0});
    ExpectNear(child.transform().forward(), {0, 0, 1});

    auto& other = scene.CreateObject("Other");
    other.transform().SetLocalPosition({0, 0, 1});
    other.transform().SetParent(&parent.transform(), false);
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
    object.transform().LookAt(Vec3(0, 0, -3));
    ExpectNear(object.transform().forward(), {0, 0, -1});

    object.transform().SetPosition({1, 0, 0});
    object.transform().RotateAround({0, 0, 0}, engine::Up(), 90.0f);
    ExpectNear(object.transform().position(), {0, 0, -1});

    const auto revision = object.transform().revision();
    object.transform().SetLocalScale({1, 1, 1});
    EXPECT_GT(object.transform().revision(), revision);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(300, 45, 0)}) {
        ExpectNear(engine::ToEuler(engine::FromEuler(e)), e);
    }
}

TEST(TransformTest, EulerAnglesTurnAboutYThenXThenZ) {
    using engine::AngleAxis;
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(-75, 160, 5), Vec3(90, 0, -45), Vec3(0, -30, 200)}) {
        const engine::Quat composed = AngleAxis(e.y, engine::Up()) *
                                      AngleAxis(e.x, engine::Right()) *
                                      AngleAxis(e.z, engine::Forward());
        EXPECT_LT(engine::Angle(engine::FromEuler(e), composed), 1e-3f) << e.x << " " << e.y;
    }
}

}  // namespace
}  // namespace nftest
