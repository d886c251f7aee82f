// Cloning copies every reflected field and points references inside the copy into the copy.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/TestComponents.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Builds one small scene for each test and checks what Instantiate makes of it. The Original gets
// references to its own child, to a component on that child and to an object outside its tree, so
// a copy has both inner and outer references to handle. The tests then read the fields of the
// clone, or the shared Journal in which the probes note their lifecycle calls. The last test
// clones the root of a loaded prefab instead.
class CloneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestComponents(*t);
        Journal().clear();
        t.LoadScene("Clones", [&](Scene& s) {
            outside = &s.CreateObject("Outside");
            original = &s.CreateObject("Original");
            original->SetTag("Enemy");
            original->SetLayer(8);
            original->transform().SetPosition({1, 2, 3});
            auto& probe = original->AddComponent<Probe>();
            probe.label = "rootProbe";
            probe.speed = 7.5f;
            auto& child = s.CreateObject("Child", &original->transform());
            child.transform().SetLocalPosition({0, 1, 0});
            auto& childProbe = child.AddComponent<Probe>();
            childProbe.label = "childProbe";
            // The disabled flag has to survive cloning, and it is why the journal shows an
            // OnCreate but no OnEnable for this probe.
            childProbe.SetEnabled(false);
            auto& holder = original->AddComponent<Holder>();
            holder.other = &child;
            holder.probe = &childProbe;
            // One record points inside the cloned tree and one outside it, so the same array needs
            // both treatments.
            holder.route = {{&child, 0.5f}, {outside, 2.0f}};
            holder.names = {"a", "b"};
            holder.mood = Mood::Angry;
            holder.tint = {0.1f, 0.2f, 0.3f, 0.4f};
            holder.offset = {4, 5, 6};
        });
        // Loading the scene has already written the calls of the originals; from here on the
        // journal holds only what a test causes.
        Journal().clear();
    }

    TestEngine t;
    GameObject* outside = nullptr;
    GameObject* original = nullptr;
};

TEST_F(CloneTest, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
    GameObject& copy = t->Instantiate(*original, Vec3(10, 0, 0), engine::Identity());
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copyChild = copy.transform().GetChild(0)->gameObject();

    EXPECT_EQ(copy.name, "Original");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.transform().position(), Vec3(10, 0, 0));
    // The child keeps its local offset (0, 1, 0), so under a root placed at (10, 0, 0) it lands at
    // (10, 1, 0).
    EXPECT_EQ(copyChild.transform().position(), Vec3(10, 1, 0));

    const Holder* holder = copy.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    // Addresses are compared, because the original child has the same field values and would pass
    // a check by value.
    EXPECT_EQ(holder->other.Get(), &copyChild);
    EXPECT_EQ(holder->probe.Get(), copyChild.GetComponent<Probe>());
    ASSERT_EQ(holder->route.size(), 2u);
    EXPECT_EQ(holder->route[0].target.Get(), &copyChild) << "records inside arrays are remapped";
    EXPECT_EQ(holder->route[1].target.Get(), outside) << "outside references are kept";
    EXPECT_EQ(holder->route[1].wait, 2.0f);
    EXPECT_EQ(holder->names, (Strings{"a", "b"}));
    EXPECT_EQ(holder->mood, Mood::Angry);
    EXPECT_EQ(holder->tint, (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(holder->offset, Vec3(4, 5, 6));
    EXPECT_EQ(copy.GetComponent<Probe>()->speed, 7.5f);
    EXPECT_FALSE(copyChild.GetComponent<Probe>()->IsEnabled());

    // The original is untouched.
    EXPECT_EQ(original->GetComponent<Holder>()->other.Get(),
              &original->transform().GetChild(0)->gameObject());
}

TEST_F(CloneTest, ACloneIsCreatedAndEnabledAtOnceAndStartsOnTheNextFrame) {
    GameObject& copy = t->Instantiate(*original, &outside->transform());
    EXPECT_EQ(copy.transform().parent(), &outside->transform());
    // Both probes are created before the first one is enabled, all inside the Instantiate call and
    // before any frame has run.
    EXPECT_EQ(Journal(),
              (Strings{"rootProbe.OnCreate", "childProbe.OnCreate", "rootProbe.OnEnable"}));
    t.Step();
    EXPECT_EQ(Journal().back(), "rootProbe.OnStart");
}

TEST_F(CloneTest, AnInactiveOriginalGivesAnInactiveCopyWithNothingCalled) {
    original->SetActive(false);
    // Switching the original off makes its enabled probe write an OnDisable, which would hide
    // whether the clone called anything.
    Journal().clear();
    GameObject& copy = t->Instantiate(*original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(Journal().empty());
    copy.SetActive(true);
    // The creation skipped while the copy was inactive is made up for on its first activation.
    EXPECT_EQ(Journal().front(), "rootProbe.OnCreate");
}

TEST_F(CloneTest, TemplatesFromFilesCloneWithTheirOverrides) {
    auto prefab = t->resources().Load<engine::Prefab>("prefabs/sandbox/Crate");
    ASSERT_NE(prefab, nullptr);
    EXPECT_FALSE(prefab->root().activeInHierarchy()) << "templates never run";
    // The template is inactive, yet its clone comes out active, unlike the clone of an object that
    // was switched off by SetActive.
    GameObject& crate = t->Instantiate(prefab->root());
    EXPECT_TRUE(crate.activeInHierarchy());
    EXPECT_EQ(crate.name, "Crate");
    ASSERT_NE(crate.transform().Find("Lid"), nullptr);
}

}  // namespace
}  // namespace nftest
