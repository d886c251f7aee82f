// A clone of a template destroyed whole is parked and renewed by the next Instantiate of the
// template: to the game it is a new copy, and references to what it was read as empty.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/TestComponents.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Runs one template through spawn, destroy and respawn, and checks that the second copy shows
// nothing of the first one's life. The fixture builds a two-object template in its own scene, with
// references both into the template and out to an object of the running scene. The tests spawn
// from it, step the engine, and compare object addresses, the count of parked clones and the
// shared journal of lifecycle calls. That journal outlives a single check, so it is cleared before
// each stretch that is to be read.
class CloneRecyclerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestComponents(*t);
        t.LoadScene("Recycling", [&](Scene& s) { outside = &s.CreateObject("Outside"); });
        // A template's storage: a scene that never runs.
        original = &storage.CreateObject("Zombie");
        original->SetTag("Enemy");
        original->SetLayer(8);
        original->transform().SetPosition({1, 2, 3});
        auto& probe = original->AddComponent<Probe>();
        probe.label = "root";
        probe.speed = 7.5f;
        child = &storage.CreateObject("Model", &original->transform());
        child->transform().SetLocalPosition({0, 1, 0});
        auto& childProbe = child->AddComponent<Probe>();
        childProbe.label = "child";
        auto& holder = original->AddComponent<Holder>();
        holder.other = child;
        holder.probe = &childProbe;
        // One target lies inside the template and one outside it: in a copy the first must become
        // the copy's own child, while the second must stay the same scene object.
        holder.route = {{child, 0.5f}, {outside, 2.0f}};
        holder.names = {"a", "b"};
        Journal().clear();
    }

    // The given position replaces the template's (1, 2, 3), so a copy's root stands at (10, 0, 0).
    GameObject& Spawn() { return t->Instantiate(*original, Vec3(10, 0, 0), engine::Identity()); }
    // The step after Destroy is part of the helper because the callers read the parked count and
    // the journal straight afterwards.
    void Kill(GameObject& copy) {
        t->Destroy(copy);
        t.Step();
    }

    // Members are destroyed in reverse order, so the storage scene, whose template refers to the
    // outside object, goes before the engine that runs that object's scene.
    TestEngine t;
    Scene storage{"Template", nullptr};
    GameObject* outside = nullptr;
    GameObject* original = nullptr;
    GameObject* child = nullptr;
};

TEST_F(CloneRecyclerTest, AReferenceToARecycledCloneReadsEmptyAndOneToTheNewLifeIsValid) {
    GameObject& first = Spawn();
    t.Step();
    Ref<GameObject> stale(first);
    Ref<Probe> staleProbe(first.GetComponent<Probe>());
    const Ref<GameObject> staleCopy = stale;
    Kill(first);
    EXPECT_EQ(t->ParkedClones(*original), 1);
    EXPECT_FALSE(stale) << "parked: the object lives on, the reference does not";
    EXPECT_FALSE(staleProbe);

    GameObject& second = Spawn();
    // Both lives share one address, so a raw pointer could not tell them apart; the checks below
    // show that a Ref does.
    EXPECT_EQ(&second, &first) << "the parked clone is taken up";
    EXPECT_EQ(t->ParkedClones(*original), 0);
    const Ref<GameObject> fresh(second);
    EXPECT_FALSE(stale) << "a reference to the old life stays empty after renewal";
    EXPECT_FALSE(staleProbe);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh.Get(), &second);
    EXPECT_TRUE(stale == nullptr);
    EXPECT_TRUE(stale == staleCopy) << "two empty references are equal";
    EXPECT_FALSE(stale == fresh);
    EXPECT_TRUE(fresh == Ref<GameObject>(second)) << "references to the same life are equal";
    EXPECT_TRUE(fresh == &second);
    EXPECT_EQ(staleProbe.Get(), nullptr);
    EXPECT_EQ(Ref<Probe>(second.GetComponent<Probe>()).Get(), second.GetComponent<Probe>());
}

TEST_F(CloneRecyclerTest, ARenewedCloneIsAsNewFieldsPlacementFlagsAndLifecycle) {
    GameObject& first = Spawn();
    // Three steps bring the frame count to 3; after renewal and one step it must read 1, where a
    // count carried over would read 4.
    t.Step(3);
    // What a life changes: fields, private state, name, tag, layer, placement, enabled flags.
    Probe& probe = *first.GetComponent<Probe>();
    probe.speed = 1.0f;
    ASSERT_EQ(probe.frames, 3);
    Holder& holder = *first.GetComponent<Holder>();
    holder.names.push_back("c");
    holder.other = outside;
    first.name = "Dead zombie";
    first.SetTag("Untagged");
    first.SetLayer(11);
    GameObject& firstChild = first.transform().GetChild(0)->gameObject();
    firstChild.transform().SetLocalPosition({5, 5, 5});
    // With the child's probe already disabled, the destroy below journals OnDisable for the root
    // alone, but OnDestroy for both.
    firstChild.GetComponent<Probe>()->SetEnabled(false);
    Journal().clear();
    Kill(first);
    EXPECT_EQ(Journal(), (Strings{"root.OnDisable", "root.OnDestroy", "child.OnDestroy"}))
        << "parking runs a destroy's lifecycle";
    Journal().clear();

    GameObject& copy = Spawn();
    ASSERT_EQ(&copy, &first);
    // Create and enable run inside Instantiate, before any step. The journal is not cleared here,
    // so the next check sees the same four entries followed by the two OnStart calls.
    EXPECT_EQ(Journal(),
              (Strings{"root.OnCreate", "child.OnCreate", "root.OnEnable", "child.OnEnable"}));
    t.Step();
    EXPECT_EQ(Journal(), (Strings{"root.OnCreate", "child.OnCreate", "root.OnEnable",
                                  "child.OnEnable", "root.OnStart", "child.OnStart"}));
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copyChild = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy.name, "Zombie");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(t.scene().FindWithTag("Enemy"), &copy);
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.transform().position(), Vec3(10, 0, 0));
    // The root's (10, 0, 0) plus the template child's local (0, 1, 0); the (5, 5, 5) set in the
    // first life is gone.
    EXPECT_EQ(copyChild.transform().position(), Vec3(10, 1, 0));
    EXPECT_EQ(copy.GetComponent<Probe>()->speed, 7.5f);
    EXPECT_EQ(copy.GetComponent<Probe>()->frames, 1) << "its own state starts as a new one's";
    EXPECT_TRUE(copyChild.GetComponent<Probe>()->IsEnabled());
    const Holder& renewed = *copy.GetComponent<Holder>();
    EXPECT_EQ(renewed.other.Get(), &copyChild) << "references into the template point into it";
    EXPECT_EQ(renewed.probe.Get(), copyChild.GetComponent<Probe>());
    ASSERT_EQ(renewed.route.size(), 2u);
    EXPECT_EQ(renewed.route[0].target.Get(), &copyChild);
    EXPECT_EQ(renewed.route[1].target.Get(), outside);
    EXPECT_EQ(renewed.names, (Strings{"a", "b"}));
    EXPECT_EQ(t.scene().objects().back().get(), &copyChild)
        << "in the scene's order where a new clone goes";
}

TEST_F(CloneRecyclerTest, OnlyWholeClonesOfTemplatesAreParkedAndOnlyWhileRecyclingIsOn) {
    // A clone whose hierarchy changed is freed.
    GameObject& changed = Spawn();
    // The child is destroyed and stepped away first, so the root reaches its own destroy with a
    // hierarchy that no longer matches the template.
    t->Destroy(changed.transform().GetChild(0)->gameObject());
    t.Step();
    Kill(changed);
    EXPECT_EQ(t->ParkedClones(*original), 0);

    // A clone of a live object is freed: a live original may change its shape.
    GameObject& live = t->Instantiate(*outside);
    Kill(live);
    EXPECT_EQ(t->ParkedClones(*outside), 0);

    // Warmed clones have been through one life (so their lists have grown) and are taken up
    // first.
    Journal().clear();
    t->WarmClones(*original, 2);
    EXPECT_EQ(t->ParkedClones(*original), 2);
    // Each clone has one child, so counting the child's calls counts the clones created and
    // destroyed.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "child.OnCreate"), 2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "child.OnDestroy"), 2);
    Spawn();
    EXPECT_EQ(t->ParkedClones(*original), 1);

    // One clone is still parked here, two warmed less one spawned, so the zero below shows that
    // switching off empties the store.
    t->SetCloneRecycling(false);
    EXPECT_EQ(t->ParkedClones(*original), 0) << "turning it off frees what is parked";
    Kill(Spawn());
    EXPECT_EQ(t->ParkedClones(*original), 0);
    t->WarmClones(*original, 2);
    EXPECT_EQ(t->ParkedClones(*original), 0);
}

}  // namespace
}  // namespace nftest
