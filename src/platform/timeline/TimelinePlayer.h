#pragma once
// Plays a TimelineAsset on the scene: from scene start (playOnAwake) in scaled time, it
// evaluates every track each frame on its bound object and raises each signal once, in time
// order, the frame its time is reached (a long frame raises every signal it passed), by
// calling the named handler on `signalReceiver` (see platform/core/NamedHandlers.h). At the
// end it holds the last frame and reports IsFinished(). Activation tracks write an object's
// active flag only when their own value changes, so code may switch the same object between.
// A scene is refused when the timeline is missing or malformed, a binding names no track, a
// track is bound to nothing, a camera track's object has no Camera, or a signal's handler is
// not declared on the receiver.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/timeline/TimelineAsset.h"

namespace engine {

struct TimelineBinding {
    std::string track;  // a track name of the timeline
    Ref<GameObject> target;

    void Reflect(FieldVisitor& v);
};

class TimelinePlayer : public Behaviour {
    NF_COMPONENT(TimelinePlayer)
  public:
    std::shared_ptr<TimelineAsset> timeline;
    bool playOnAwake = true;
    std::vector<TimelineBinding> bindings;  // win over the tracks' own paths
    Ref<GameObject> signalReceiver;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Plays from the current time; from the start (signals raised again) once finished.
    void Play();
    // Holds the current time.
    void Pause();
    // Stops and rewinds to the start; every signal will be raised again.
    void Stop();
    // Jumps to `seconds` (clamped to the timeline) and evaluates there; signals before it count
    // as raised, signals from it on are raised as play passes them.
    void SetTime(float seconds);

    float time() const { return current; }
    float duration() const { return timeline != nullptr ? timeline->duration : 0.0f; }
    bool IsPlaying() const { return playing; }
    // Played to the end (and not restarted since).
    bool IsFinished() const { return finished; }
    // The object a track drives; nullptr when unbound or destroyed.
    GameObject* BoundObject(const std::string& track) const;

  private:
    // Error text when a track has no object to drive; fills `out` with one target per track.
    std::string ResolveBindings(std::vector<GameObject*>& out) const;
    std::string CheckSignals() const;
    void Evaluate();
    void RaiseSignalsUpToNow();

    std::vector<Ref<GameObject>> targets;  // per track
    std::vector<std::int8_t> lastActive;   // per track: -1 not yet written, else 0 / 1
    float current = 0.0f;
    std::size_t nextSignal = 0;
    bool playing = false;
    bool finished = false;
};

}  // namespace engine
