// Lifecycle order, activation cascades, deferred destruction, scene replacement, the frame
// time clamp and the tag index.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TestComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenScheduler.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using Strings = std::vector<std::string>;

// Per-frame hooks: only types that override OnFrame / OnLateFrame join the engine's lists.
class StartOnly : public engine::Behaviour {
    NF_COMPONENT(StartOnly)
  public:
    // With no frame hook overridden, this type shows that OnStart does not depend on being in a
    // per-frame list.
    void OnStart() override { Journal().push_back("start-only.OnStart"); }
};

class LateOnly : public engine::Behaviour {
    NF_COMPONENT(LateOnly)
  public:
    void OnStart() override { Journal().push_back("late-only.OnStart"); }
    void OnLateFrame() override {
        Journal().push_back("late-only.OnLateFrame");
        ++lateFrames;
    }
    int lateFrames = 0;
};

class Toucher : public engine::Behaviour {
    NF_COMPONENT(Toucher)
  public:
    // The body is empty because overriding the method is enough to set the contact bits that
    // FrameHooks reports.
    void OnCollisionEnter(const engine::Collision&) override {}
};

// OnFrame comes from a base without its own declaration.
class CountsFrames : public engine::Behaviour {
  public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};
class InheritsFrame : public CountsFrames {
    NF_COMPONENT(InheritsFrame)
};

// Lookups by type: a final type is found by its key, a base type by casting.
class Marker : public engine::Behaviour {
  public:
    // Set by the test to tell several markers on one object apart.
    int id = 0;
};
class FinalMarker final : public Marker {
    NF_COMPONENT(FinalMarker)
};
class OtherMarker final : public Marker {
    NF_COMPONENT(OtherMarker)
};

// Writes its start, frame and late-frame calls to the journal as "<label>.<Hook>".
class Stepper : public engine::Behaviour {
    NF_COMPONENT(Stepper)
  public:
    void OnStart() override { Journal().push_back(label + ".OnStart"); }
    void OnFrame() override { Journal().push_back(label + ".OnFrame"); }
    void OnLateFrame() override { Journal().push_back(label + ".OnLateFrame"); }
    std::string label;
};

// Runs `action` once, from its own OnFrame or OnLateFrame, on the first frame it sees.
class Trigger : public engine::Behaviour {
    NF_COMPONENT(Trigger)
  public:
    void OnFrame() override {
        // Both hooks are overridden, so both run in each frame; the flag decides which one may
        // fire.
        if (!late) {
            Fire();
        }
    }
    void OnLateFrame() override {
        if (late) {
            Fire();
        }
    }
    bool late = false;
    std::function<void()> action;

  private:
    void Fire() {
        if (action) {
            // exchange empties the member before the call, so the action runs once even if it
            // leads back here, and the callable stays alive as a temporary until it returns.
            std::exchange(action, nullptr)();
        }
    }
};

// Records the frame time it sees in OnFrame.
class DeltaReader : public engine::Behaviour {
    NF_COMPONENT(DeltaReader)
  public:
    void OnFrame() override { seen.push_back(engine().time().deltaTime); }
    // One entry for each frame, so the size also tells how often OnFrame ran.
    std::vector<float> seen;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestComponents(*t);
        Journal().clear();
    }

    Probe& AddProbe(GameObject& object, const std::string& label) {
        auto& probe = object.AddComponent<Probe>();
        // The label is set only after AddComponent returns. Inside a scene builder that is early
        // enough, since the lifecycle calls come after the builder is done and already carry the
        // label.
        probe.label = label;
        return probe;
    }

    // The arrow reaches the engine itself, while the dot calls the helpers of the test engine,
    // such as LoadScene with a builder.
    TestEngine t;
};

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeEnablingAndStartsBeforeTheFirstFrame) {
    Probe* a = nullptr;
    t.LoadScene("Two", [&](Scene& s) {
        auto& parent = s.CreateObject("A");
        a = &AddProbe(parent, "a");
        AddProbe(s.CreateObject("B", &parent.transform()), "b");
        auto& off = s.CreateObject("Off");
        off.SetActive(false);
        AddProbe(off, "off");
    });
    // Creation goes through the whole scene, parent before child, before anything is enabled, so
    // an OnEnable can count on all other active objects being created. The inactive object does
    // not appear at all.
    EXPECT_EQ(Journal(), (Strings{"a.OnCreate", "b.OnCreate", "a.OnEnable", "b.OnEnable"}));
    EXPECT_EQ(a->frames, 0);

    t.Step();
    // The journal gains only the starts, because a probe counts its frames in fields; the counters
    // below show that the frame itself ran.
    EXPECT_EQ(Journal(), (Strings{"a.OnCreate", "b.OnCreate", "a.OnEnable", "b.OnEnable",
                                  "a.OnStart", "b.OnStart"}));
    EXPECT_EQ(a->frames, 1);
    EXPECT_EQ(a->lateFrames, 1);
}

TEST_F(LifecycleTest, ActivationCascadesThroughTheHierarchyAndCreatesOnlyOnce) {
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* offChild = nullptr;
    t.LoadScene("Cascade", [&](Scene& s) {
        root = &s.CreateObject("Root");
        child = &s.CreateObject("Child", &root->transform());
        offChild = &s.CreateObject("OffChild", &root->transform());
        // This child is switched off by its own flag, so activating the root later must not wake
        // it.
        offChild->SetActive(false);
        AddProbe(*root, "root");
        AddProbe(*child, "child");
        AddProbe(*offChild, "off");
        // The root is switched off after its children are built and before the load finishes, so
        // no component of the tree has been created yet.
        root->SetActive(false);
    });
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());

    root->SetActive(true);
    EXPECT_EQ(Journal(),
              (Strings{"root.OnCreate", "child.OnCreate", "root.OnEnable", "child.OnEnable"}));
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(offChild->activeInHierarchy());

    Journal().clear();
    root->SetActive(false);
    EXPECT_EQ(Journal(), (Strings{"root.OnDisable", "child.OnDisable"}));
    // The child keeps its own flag while the parent is off; that flag is what brings it back when
    // the root is activated again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    Journal().clear();
    root->SetActive(true);
    // No OnCreate this time: a component is created on its first activation only.
    EXPECT_EQ(Journal(), (Strings{"root.OnEnable", "child.OnEnable"}));

    // Re-parenting under an inactive object disables; moving out enables again.
    Journal().clear();
    // The new parent is inactive by its own flag although the root above it is active, so the
    // child becomes inactive in the hierarchy.
    child->transform().SetParent(&offChild->transform());
    EXPECT_EQ(Journal(), (Strings{"child.OnDisable"}));
    Journal().clear();
    child->transform().SetParent(nullptr);
    EXPECT_EQ(Journal(), (Strings{"child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyWhenEnabled) {
    Probe* probe = nullptr;
    t.LoadScene("Disabled", [&](Scene& s) {
        probe = &AddProbe(s.CreateObject("A"), "a");
        probe->SetEnabled(false);
    });
    t.Step(2);
    // A disabled component on an active object is still created, but it is neither enabled nor
    // started, and two frames leave its counter at 0.
    EXPECT_EQ(Journal(), (Strings{"a.OnCreate"}));
    EXPECT_EQ(probe->frames, 0);
    probe->SetEnabled(true);
    t.Step();
    // Enabling calls OnEnable at once, the start waits for the next frame, and that same frame
    // already counts.
    EXPECT_EQ(Journal(), (Strings{"a.OnCreate", "a.OnEnable", "a.OnStart"}));
    EXPECT_EQ(probe->frames, 1);
}

TEST_F(LifecycleTest, WeakReferencesEmptyOnlyOnceTheDeferredDestroyHasRun) {
    GameObject* root = nullptr;
    t.LoadScene("Destroy", [&](Scene& s) {
        root = &s.CreateObject("Root");
        AddProbe(*root, "root");
        AddProbe(s.CreateObject("Child", &root->transform()), "child");
    });
    Ref<GameObject> rootRef(root);
    // Only the root is destroyed below; this reference shows that the children go with it.
    Ref<GameObject> childRef(root->transform().GetChild(0)->gameObject());
    Ref<Probe> probeRef(root->GetComponent<Probe>());
    t.Step();
    // The first step has written the starts; clearing leaves just the calls of the destruction.
    Journal().clear();

    t->Destroy(*root);
    EXPECT_TRUE(rootRef) << "destruction waits for the end of the frame";
    t.Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // The whole tree is disabled before the first OnDestroy, so no component is torn down while
    // another one of the tree is still enabled.
    EXPECT_EQ(Journal(),
              (Strings{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(t.scene().objects().size(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* object = nullptr;
    t.LoadScene("Later", [&](Scene& s) { object = &s.CreateObject("Doomed"); });
    Ref<GameObject> ref(object);
    t->Destroy(*object, 1.0f);
    // 49 steps of 0.02 s make 0.98 s, just short of the delay of one second.
    t.Step(49, 0.02f);
    EXPECT_TRUE(ref);
    t->time().timeScale = 0.0f;
    // These steps would add 2 s if the delay ran on unscaled time, and the object would be gone.
    t.Step(100, 0.02f);
    EXPECT_TRUE(ref) << "a paused clock does not count";
    t->time().timeScale = 1.0f;
    // Two more steps bring the scaled time from 0.98 s to 1.02 s, past the due time.
    t.Step(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnHourOfFramesIsAnHourOnTheClockAndTimedWorkKeepsTime) {
    // Summed in float, 216,000 frames of 1/60 s would come to 2.8 s short of the hour.
    GameObject* object = nullptr;
    t.LoadScene("Hour", [&](Scene& s) { object = &s.CreateObject("Late"); });
    Ref<GameObject> ref(object);
    t->Destroy(*object, 3600.5f);
    const float dt = 1.0f / 60.0f;
    // 216,000 steps of 1/60 s are 3600 s, half a second before the destruction is due.
    t.Step(216000, dt);
    EXPECT_NEAR(t->time().timeAsDouble, 3600.0, 1e-3);
    EXPECT_NEAR(t->time().unscaledTimeAsDouble, 3600.0, 1e-3);
    // Floats near 3600 lie about 0.00024 apart, so this tolerance allows the rounding of the final
    // value but not a drift from summing.
    EXPECT_NEAR(t->time().time, 3600.0f, 1e-3f);
    EXPECT_TRUE(ref) << "due half a second after the hour";
    // 31 steps add about 0.517 s, just over the half second that is left.
    t.Step(31, dt);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = nullptr;
    t.LoadScene("Component", [&](Scene& s) {
        object = &s.CreateObject("A");
        AddProbe(*object, "a");
    });
    Ref<Probe> probe(object->GetComponent<Probe>());
    t->Destroy(*probe);
    // The lookup leaves the component out as soon as Destroy is called, although its memory is
    // kept until the end of the frame.
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr) << "a doomed component is not found";
    t.Step();
    EXPECT_FALSE(probe);
    EXPECT_TRUE(object->components().empty());
}

TEST_F(LifecycleTest, SceneReplacementDisablesAndDestroysTheOldSceneExactlyOnce) {
    Ref<GameObject> old;
    t.LoadScene("First", [&](Scene& s) {
        auto& a = s.CreateObject("A");
        AddProbe(a, "first");
        old = &a;
    });
    // Registering only stores the builder under its name; the scene is built when a load asks for
    // it.
    t->scenes().Register("Second", [&](Scene& s) { AddProbe(s.CreateObject("B"), "second"); });
    t.Step();
    Journal().clear();

    t->LoadScene("Second");
    t->LoadScene("Second");  // a repeated request in the same frame loads once
    EXPECT_TRUE(old) << "the current scene runs to the end of the frame";
    t.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(t.scene().name(), "Second");
    // The old scene is fully destroyed before the new one is created. There is no second.OnStart
    // yet, because the switch comes at the end of the step and starts belong to the next frame.
    EXPECT_EQ(Journal(), (Strings{"first.OnDisable", "first.OnDestroy", "second.OnCreate",
                                  "second.OnEnable"}));
}

TEST_F(LifecycleTest, AFailedSceneLoadKeepsTheCurrentScene) {
    t.LoadScene("Stay", [&](Scene& s) { AddProbe(s.CreateObject("A"), "stay"); });
    // Collects the logged errors while it is in scope, so it has to exist before the step that
    // fails.
    engine::LogCapture log;
    t->LoadScene("NoSuchScene");
    t.Step();
    EXPECT_EQ(t.scene().name(), "Stay");
    ASSERT_EQ(log.errors.size(), 1u);
    // A name without a registered builder is looked up as a scene file, and the error names the
    // path that was tried.
    EXPECT_NE(log.errors[0].find("scenes/NoSuchScene.json"), std::string::npos);
}

TEST_F(LifecycleTest, AnImmediateSceneLoadInsideAFrameIsRefused) {
    t.LoadScene("Here", [&](Scene& s) { AddProbe(s.CreateObject("A"), "here"); });
    t->scenes().Register("There", [](Scene& s) { s.CreateObject("B"); });
    engine::LogCapture log;
    // The hook runs in the middle of a frame, when components of the current scene may be on the
    // call stack. The exception is caught by the expectation inside the hook.
    const int hook = t->AddHook(engine::FramePhase::Animate,
                                [&] { EXPECT_THROW(t->LoadSceneNow("There"), std::logic_error); });
    t.Step();
    t->RemoveHook(hook);
    EXPECT_EQ(t.scene().name(), "Here") << "the running objects were not pulled away";
}

TEST_F(LifecycleTest, AnExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    Probe* good = nullptr;
    t.LoadScene("Throw", [&](Scene& s) {
        auto& bad = AddProbe(s.CreateObject("Bad"), "bad");
        bad.throwOnFrame = true;
        // The good probe is created after the throwing one, so it runs only if the loop goes on
        // past the exception.
        good = &AddProbe(s.CreateObject("Good"), "good");
    });
    engine::LogCapture log;
    std::vector<std::string> reported;
    t->SetExceptionReporter([&](const std::string& text) { reported.push_back(text); });
    t.Step(2);
    EXPECT_EQ(good->frames, 2);
    // One error for each of the two frames: the component is not switched off after it has thrown.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "Exception in OnFrame of Bad (Probe): boom");
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(LifecycleTest, FindsByTagOnlyAmongActiveObjects) {
    GameObject* hidden = nullptr;
    GameObject* shown = nullptr;
    t.LoadScene("Tags", [&](Scene& s) {
        hidden = &s.CreateObject("Hidden");
        hidden->SetTag("Player");
        hidden->SetActive(false);
        shown = &s.CreateObject("Shown");
        shown->SetTag("Player");
    });
    // The hidden object was created first and has the same tag, so a lookup that ignored activity
    // would return it.
    EXPECT_EQ(t.scene().FindWithTag("Player"), shown);
    shown->SetActive(false);
    EXPECT_EQ(t.scene().FindWithTag("Player"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(t.scene().FindWithTag("Player"), hidden);

    // The tag index follows retagging, clones and destruction.
    hidden->SetTag("Enemy");
    EXPECT_EQ(t.scene().FindWithTag("Player"), nullptr);
    EXPECT_EQ(t.scene().FindWithTag("Enemy"), hidden);
    // The clone takes over the tag and has to enter the index without a SetTag call from the test.
    GameObject& copy = t->Instantiate(*hidden);
    EXPECT_EQ(t.scene().FindObjectsWithTag("Enemy").size(), 2u);
    t->Destroy(*hidden);
    t.Step();
    // Compares the whole list, so a leftover entry for the destroyed object would show up as well.
    EXPECT_EQ(t.scene().FindObjectsWithTag("Enemy"), std::vector<GameObject*>{&copy});
    EXPECT_EQ(t.scene().ObjectsWithTag("Player").size(), 1u) << "inactive ones are listed too";
}

TEST_F(LifecycleTest, AFinalTypeIsFoundByItsKeySkippingOtherTypesAndDoomedComponents) {
    GameObject* object = nullptr;
    t.LoadScene("Final", [&](Scene& s) {
        object = &s.CreateObject("A");
        // A different final type comes first, so a lookup for FinalMarker has to step over it.
        object->AddComponent<OtherMarker>().id = 1;
        object->AddComponent<FinalMarker>().id = 2;
        object->AddComponent<FinalMarker>().id = 3;
    });
    ASSERT_NE(object->GetComponent<FinalMarker>(), nullptr);
    EXPECT_EQ(object->GetComponent<FinalMarker>()->id, 2);
    EXPECT_EQ(object->GetComponent<OtherMarker>()->id, 1);
    EXPECT_EQ(object->GetComponent<Marker>()->id, 1) << "a base type still finds any subtype";
    // GetComponent returns the first match, so this dooms the marker with id 2. No frame runs
    // before the next lookup.
    t->Destroy(*object->GetComponent<FinalMarker>());
    EXPECT_EQ(object->GetComponent<FinalMarker>()->id, 3) << "a doomed component is skipped";
    // Clones get their components through the same door, keys included.
    EXPECT_NE(t->Instantiate(*object).GetComponent<OtherMarker>(), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsFollowParentsAndActiveDescendants) {
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    GameObject* off = nullptr;
    t.LoadScene("Lookup", [&](Scene& s) {
        root = &s.CreateObject("Root");
        AddProbe(*root, "root");
        auto& mid = s.CreateObject("Mid", &root->transform());
        leaf = &s.CreateObject("Leaf", &mid.transform());
        AddProbe(*leaf, "leaf");
        off = &s.CreateObject("Off", &mid.transform());
        AddProbe(*off, "off");
        off->SetActive(false);
    });
    EXPECT_EQ(leaf->GetComponentInParent<Probe>()->label, "leaf");
    // Mid has no probe of its own, so the search climbs to the root; on the leaf it stops at once,
    // because it begins with the object itself.
    EXPECT_EQ(leaf->transform().parent()->gameObject().GetComponentInParent<Probe>()->label,
              "root");
    // The root counts as one of its own children here: root and leaf make 2, and passing true adds
    // the inactive one for 3.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 3u);
    // The object does have a probe, but it is inactive itself, and without the flag even the
    // starting object is left out.
    EXPECT_EQ(off->GetComponentInChildren<Probe>(), nullptr);
}

TEST_F(LifecycleTest, OnlyTypesThatOverrideAFrameHookRunItAndEveryTypeStartsFirst) {
    using engine::Component;
    // The hooks depend on the type alone, so a temporary that was never attached to an object can
    // be asked.
    EXPECT_EQ(StartOnly().FrameHooks(), 0u);
    EXPECT_EQ(LateOnly().FrameHooks(), Component::kOnLateFrameHook);
    EXPECT_EQ(InheritsFrame().FrameHooks(), Component::kOnFrameHook);
    EXPECT_EQ(Probe().FrameHooks(), Component::kOnFrameHook | Component::kOnLateFrameHook);
    EXPECT_EQ(engine::BoxCollider().FrameHooks(), 0u);
    EXPECT_EQ(Toucher().FrameHooks(), Component::kContactHooks);

    LateOnly* late = nullptr;
    InheritsFrame* inherits = nullptr;
    t.LoadScene("Hooks", [&](Scene& s) {
        auto& o = s.CreateObject("O");
        o.AddComponent<StartOnly>();
        late = &o.AddComponent<LateOnly>();
        inherits = &o.AddComponent<InheritsFrame>();
    });
    t.Step();
    // The inherited counter writes nothing to the journal, which is why it is checked through its
    // field.
    EXPECT_EQ(Journal(),
              (Strings{"start-only.OnStart", "late-only.OnStart", "late-only.OnLateFrame"}));
    EXPECT_EQ(inherits->frames, 1);

    // Leaving and joining again keeps each list right.
    late->SetEnabled(false);
    t.Step();
    EXPECT_EQ(late->lateFrames, 1);
    EXPECT_EQ(inherits->frames, 2);
    late->SetEnabled(true);
    inherits->SetEnabled(false);
    t.Step(2);
    // One late frame from the first step and two from these make 3; the step in between, while it
    // was disabled, adds none.
    EXPECT_EQ(late->lateFrames, 3);
    EXPECT_EQ(inherits->frames, 2);
}

TEST_F(LifecycleTest, AHookThatRemovesItselfLeavesTheOthersOfThePassRunning) {
    t.LoadScene("Empty", [](Scene&) {});
    Strings ran;
    int self = 0;
    // The variable is captured by reference and read when the hook runs, by which time it holds
    // the id that AddHook returned.
    self = t->AddHook(engine::FramePhase::Tween, [&] {
        ran.push_back("self");
        t->RemoveHook(self);
        t->AddHook(engine::FramePhase::Tween, [&] { ran.push_back("added"); });
    });
    t->AddHook(engine::FramePhase::Tween, [&] { ran.push_back("next"); });
    t.Step(2);
    // The first frame gives self, next and added, since a hook added during a pass joins the end
    // of that same pass. The second gives next and added, so removing self shifted nobody out of
    // turn.
    EXPECT_EQ(ran, (Strings{"self", "next", "added", "next", "added"}));
}

TEST_F(LifecycleTest, AComponentEnabledDuringAnotherOnesStepStartsBeforeItsLateFrame) {
    // However it starts running, and from whichever step of another component, the newcomer
    // gets OnStart before any OnFrame or OnLateFrame, in this frame or the next.
    enum class How { Enable, Activate, Add };
    struct Case {
        How how;
        bool fromLateStep;
        const char* name;
    };
    const Case cases[] = {
        {How::Enable, false, "enabled in OnFrame"},
        {How::Activate, false, "activated in OnFrame"},
        {How::Add, false, "added in OnFrame"},
        {How::Enable, true, "enabled in OnLateFrame"},
        {How::Activate, true, "activated in OnLateFrame"},
        {How::Add, true, "added in OnLateFrame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trigger* trigger = nullptr;
        GameObject* host = nullptr;
        // Each case loads a fresh scene, so the pointers set in the builder never refer to objects
        // of the case before.
        t.LoadScene("Newcomer", [&](Scene& s) {
            trigger = &s.CreateObject("Trigger").AddComponent<Trigger>();
            trigger->late = c.fromLateStep;
            host = &s.CreateObject("Host");
            // The first two cases prepare a component that is held back, by its own flag or by its
            // object. In the third it does not exist until the action runs.
            if (c.how != How::Add) {
                auto& newcomer = host->AddComponent<Stepper>();
                newcomer.label = "new";
                if (c.how == How::Enable) {
                    newcomer.SetEnabled(false);
                } else {
                    host->SetActive(false);
                }
            }
        });
        trigger->action = [&] {
            switch (c.how) {
                case How::Enable:
                    host->GetComponent<Stepper>()->SetEnabled(true);
                    break;
                case How::Activate:
                    host->SetActive(true);
                    break;
                // Creation happens inside AddComponent, before the label is set. That does no
                // harm, because Stepper writes nothing until OnStart.
                case How::Add:
                    host->AddComponent<Stepper>().label = "new";
                    break;
            }
        };
        Journal().clear();
        // The action fires in the first of these frames; the other two show the normal course
        // afterwards.
        t.Step(3);
        ASSERT_FALSE(Journal().empty());
        // A frame or late-frame call ahead of the start would be the first entry instead.
        EXPECT_EQ(Journal().front(), "new.OnStart");
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "new.OnStart"), 1);
        // The second and third frames give one late step each. Whether the newcomer also gets one
        // in the first frame depends on the case, hence at least 2.
        EXPECT_GE(std::count(Journal().begin(), Journal().end(), "new.OnLateFrame"), 2)
            << "from the next frame on, one late step per frame";
    }
}

TEST_F(LifecycleTest, AFrameLongerThanTheMaximumAdvancesTimeByTheMaximumOnly) {
    DeltaReader* reader = nullptr;
    GameObject* doomed = nullptr;
    t.LoadScene("Hitch", [&](Scene& s) {
        reader = &s.CreateObject("Reader").AddComponent<DeltaReader>();
        doomed = &s.CreateObject("Doomed");
    });
    // The delays and results below are chosen for this limit, so the test stops if the default
    // changes.
    ASSERT_EQ(t->time().maximumDeltaTime, 0.25f);
    Ref<GameObject> doomedRef(doomed);
    // With 0.3 s the delay lies between one clamped step, 0.25 s, and two, 0.5 s. Had the full
    // second counted, it would be due in the first step.
    t->Destroy(*doomed, 0.3f);
    int delayedCalls = 0;
    engine::TweenScheduler::Of(*t).Delay(0.3f, [&delayedCalls] { ++delayedCalls; });
    // A copy, so that it keeps the old values; the variable after the step is a reference to the
    // running clock.
    const engine::Time before = t->time();

    t->Step(1.0f);  // a one-second hitch
    const engine::Time& after = t->time();
    EXPECT_FLOAT_EQ(after.deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(after.unscaledDeltaTime, 0.25f);
    EXPECT_FLOAT_EQ(after.time - before.time, 0.25f);
    EXPECT_FLOAT_EQ(after.unscaledTime - before.unscaledTime, 0.25f);
    EXPECT_EQ(reader->seen, std::vector<float>{0.25f}) << "components see the clamped step";
    EXPECT_TRUE(doomedRef) << "a timed destroy counts the clamped step";
    EXPECT_EQ(delayedCalls, 0) << "a delayed call counts the clamped step";

    t->Step(1.0f);
    EXPECT_FLOAT_EQ(t->time().time - before.time, 0.5f);
    // The clock now stands 0.5 s after the start, past the 0.3 s of both the destruction and the
    // delayed call.
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(delayedCalls, 1);
}

TEST_F(LifecycleTest, RemovingObjectsThatShareATagKeepsEveryOtherOneIndexedOnce) {
    // Removal swaps the last entry of a tag's list into the hole, so each order below moves
    // objects that are themselves removed or retagged later.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2}, {0, 5, 1}, {5, 4, 3}, {1, 3, 5, 0}, {2, 0, 4}, {0, 1, 2, 3, 4, 5},
    };
    for (const std::vector<int>& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        std::vector<GameObject*> enemies;
        GameObject* player = nullptr;
        t.LoadScene("Tags", [&](Scene& s) {
            player = &s.CreateObject("Player");
            player->SetTag("Player");
            for (int i = 0; i < 6; ++i) {
                enemies.push_back(&s.CreateObject("Enemy" + std::to_string(i)));
                enemies.back()->SetTag("Enemy");
            }
        });
        // The expected content of the index, updated by hand next to each removal.
        std::vector<GameObject*> left = enemies;
        const auto expectIndexed = [&](const char* when) {
            SCOPED_TRACE(when);
            const auto& listed = t.scene().ObjectsWithTag("Enemy");
            // Swapping changes the order of the list, so both sides are sorted by address. Sorting
            // a copy leaves the engine's own list alone, and an object listed twice would still
            // make the two differ.
            std::vector<GameObject*> sorted(listed.begin(), listed.end());
            std::vector<GameObject*> expected = left;
            std::sort(sorted.begin(), sorted.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(sorted, expected) << "each remaining object listed exactly once";
            EXPECT_EQ(t.scene().ObjectsWithTag("Player"), std::vector<GameObject*>{player})
                << "other tags untouched";
        };
        // Half the removals by destruction (in one frame), the rest by retagging one by one.
        const std::size_t destroyed = order.size() / 2;
        // For the order 0, 5, 1 the half is 3 / 2 = 1, so enemy 0 is destroyed and the last entry,
        // 5, moves into its slot. Retagging 5 then has to find it there and moves 4 in, and
        // retagging 1 moves 3, leaving 4, 3, 2.
        for (std::size_t i = 0; i < destroyed; ++i) {
            t->Destroy(*enemies[static_cast<std::size_t>(order[i])]);
            std::erase(left, enemies[static_cast<std::size_t>(order[i])]);
        }
        // The index is checked only after the step, because the destruction is deferred to the end
        // of the frame.
        t.Step();
        expectIndexed("after the destruction");
        for (std::size_t i = destroyed; i < order.size(); ++i) {
            GameObject* retagged = enemies[static_cast<std::size_t>(order[i])];
            // Retagging takes effect at once, so no step is needed before the check.
            retagged->SetTag("Untagged");
            std::erase(left, retagged);
            expectIndexed("after a retag");
        }
        // What stays is destroyed one by one, each time from a moved slot.
        while (!left.empty()) {
            t->Destroy(*left.back());
            left.pop_back();
            // One frame for each object, so every removal is complete and checked before the next
            // one begins.
            t.Step();
            expectIndexed("after a later destruction");
        }
        // By now the list for the tag has run empty, and the lookup has to cope with that.
        EXPECT_EQ(t.scene().FindWithTag("Enemy"), nullptr);
    }
}

}  // namespace
}  // namespace nftest
