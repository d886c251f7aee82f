/*
 * Reflect ties the field names used in scene files to the members, so a loader can fill these
 * components from JSON. Probe reports its lifecycle through the shared journal and its frames
 * through counters, while Holder gathers the harder field kinds: references, lists, nested structs
 * and an enum. RegisterTestComponents must run before a scene names either type.
 */
#pragma once
// Components used by the core tests: a probe that writes every lifecycle call to a journal,
// and a holder of references for remapping checks.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace nftest {

// Lifecycle calls of every Probe, "<label>.<Hook>", in call order.
std::vector<std::string>& Journal();

class Probe : public engine::Behaviour {
    NF_COMPONENT(Probe)
  public:
    void Reflect(engine::FieldVisitor& v) override {
        v("label", label);
        // A file value outside 0 to 100 is refused with an out-of-range error.
        v("speed", speed, {.min = 0.0, .max = 100.0});
        v("throwOnFrame", throwOnFrame);
    }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    void OnFrame() override {
        // Counted before the throw, so a frame that fails is included.
        ++frames;
        if (throwOnFrame) {
            throw std::runtime_error("boom");
        }
    }
    void OnLateFrame() override { ++lateFrames; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string label;
    float speed = 1.0f;
    bool throwOnFrame = false;
    int frames = 0;
    int lateFrames = 0;

  private:
    // The label is read at the time of the call, so hooks that run after a rename carry the new
    // name.
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
};

// Not a component: it is reflected as an element of Holder's route.
struct Waypoint {
    void Reflect(engine::FieldVisitor& v) {
        v("target", target);
        v("wait", wait);
    }
    engine::Ref<engine::GameObject> target;
    float wait = 0.0f;
};

// The fixed 32-bit type sets the range that a file's integer must fit.
enum class Mood : std::int32_t { Calm = 0, Angry = 1 };

class Holder : public engine::Behaviour {
    NF_COMPONENT(Holder)
  public:
    void Reflect(engine::FieldVisitor& v) override {
        v("other", other);
        v("probe", probe);
        v("route", route);
        v("names", names);
        v("mood", mood);
        v("tint", tint);
        v("offset", offset);
    }
    engine::Ref<engine::GameObject> other;
    engine::Ref<Probe> probe;
    std::vector<Waypoint> route;
    std::vector<std::string> names;
    Mood mood = Mood::Calm;
    engine::Color tint;
    engine::Vec3 offset{0.0f};
};

void RegisterTestComponents(engine::Engine& engine);

}  // namespace nftest
