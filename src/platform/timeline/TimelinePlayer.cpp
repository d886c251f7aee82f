/*
 * Drives scene objects from a timeline by keeping a current time and the index of the next signal
 * to raise. Validate reports the first thing that would stop playback, and OnCreate resolves one
 * target per track. Play and OnFrame both evaluate the tracks before raising signals, so a handler
 * finds the objects already set for that time. The targets, lastActive and the timeline's tracks
 * share one index. Handlers can call back into the player, so its state is read again after they
 * run.
 */
#include "platform/timeline/TimelinePlayer.h"

#include <algorithm>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NamedHandlers.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

// The object at `path` ("Root/Child/...") among the scene's roots, inactive ones included.
GameObject* FindByPath(const Scene& scene, const std::string& path) {
    const auto slash = path.find('/');
    // Without a slash, find gives npos and substr takes the whole path as the root's name.
    // "Story/Captions" gives the head "Story" and leaves "Captions" for the search below the root.
    const std::string head = path.substr(0, slash);
    for (GameObject* root : scene.RootObjects()) {
        if (root->name != head || root->IsDestroying()) {
            continue;
        }
        if (slash == std::string::npos) {
            return root;
        }
        // Roots may share a name: when this one has no such child, the loop goes on to the next
        // root.
        if (Transform* found = root->transform().Find(path.substr(slash + 1))) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

}  // namespace

void TimelineBinding::Reflect(FieldVisitor& v) {
    v("track", track);
    v("target", target);
}

void TimelinePlayer::Reflect(FieldVisitor& v) {
    v("timeline", timeline);
    v("playOnAwake", playOnAwake);
    v("bindings", bindings);
    v("signalReceiver", signalReceiver);
}

// Fills `out` in two passes: bindings first, then the track's own path for entries still null, so
// a binding with an empty target falls back to the path. The timeline must not be null. Returns
// the first problem as text, or an empty string when there is none. After a problem `out` still
// has one entry per track, but some may be null.
std::string TimelinePlayer::ResolveBindings(std::vector<GameObject*>& out) const {
    out.assign(timeline->tracks.size(), nullptr);
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const int track = timeline->FindTrack(bindings[i].track);
        if (track < 0) {
            return "bindings/" + std::to_string(i) + "/track: " + timeline->fileName +
                   " has no track \"" + bindings[i].track + "\"";
        }
        // When two bindings name the same track, the later one replaces the earlier.
        out[static_cast<std::size_t>(track)] = bindings[i].target.Get();
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const TimelineTrack& track = timeline->tracks[i];
        if (out[i] == nullptr && !track.path.empty()) {
            out[i] = FindByPath(gameObject().scene(), track.path);
        }
        const std::string where = timeline->fileName + ": /tracks/" + std::to_string(i);
        if (out[i] == nullptr) {
            return where + ": track \"" + track.name + "\" is bound to nothing" +
                   (track.path.empty() ? std::string(" (no binding, no path)")
                                       : " (no object at path \"" + track.path + "\")");
        }
        if (track.kind == TimelineTrackKind::Camera && out[i]->GetComponent<Camera>() == nullptr) {
            return where + ": camera track \"" + track.name + "\" is bound to \"" + out[i]->name +
                   "\", which has no Camera";
        }
    }
    return {};
}

// A timeline without signals passes even with no receiver, since the requirement is tested per
// signal.
std::string TimelinePlayer::CheckSignals() const {
    const GameObject* receiver = signalReceiver.Get();
    for (std::size_t i = 0; i < timeline->signals.size(); ++i) {
        const std::string& handler = timeline->signals[i].handler;
        const std::string where =
            timeline->fileName + ": /signals/" + std::to_string(i) + "/handler: ";
        if (receiver == nullptr) {
            return where + "signal \"" + handler + "\" needs a signalReceiver";
        }
        if (FindNamedHandler(*receiver, handler).owner == nullptr) {
            return where + "no component on \"" + receiver->name + "\" declares \"" + handler +
                   "\"";
        }
    }
    return {};
}

// The order of the checks matters: both helpers dereference the timeline, and a refused file is an
// empty asset whose loadError must be reported before anything is looked up in it.
std::string TimelinePlayer::Validate() const {
    if (timeline == nullptr) {
        return "no timeline";
    }
    if (!timeline->IsValid()) {
        return timeline->loadError;
    }
    std::vector<GameObject*> resolved;
    if (std::string error = ResolveBindings(resolved); !error.empty()) {
        return error;
    }
    return CheckSignals();
}

void TimelinePlayer::OnCreate() {
    if (timeline == nullptr || !timeline->IsValid()) {
        return;
    }
    std::vector<GameObject*> resolved;
    if (std::string error = ResolveBindings(resolved); !error.empty()) {
        // Only reachable for a player added by code; scene files refuse it at load.
        Log::Error("timeline: \"" + gameObject().name + "\": " + error);
    }
    // Assigned even after an error: tracks that did resolve still play, and Evaluate skips the
    // null ones. A Ref is stored instead of the raw pointer so that a target destroyed later reads
    // as null.
    targets.assign(resolved.begin(), resolved.end());
    // -1 differs from both 0 and 1, so the first Evaluate writes the active flag whatever the
    // track's value is.
    lastActive.assign(resolved.size(), -1);
}

void TimelinePlayer::OnStart() {
    if (playOnAwake) {
        Play();
    }
}

void TimelinePlayer::Play() {
    if (timeline == nullptr || !timeline->IsValid()) {
        return;
    }
    if (finished) {
        current = 0.0f;
        nextSignal = 0;
        finished = false;
    }
    // Must be set before the signals are raised, because that loop runs only while playing.
    // Signals at the current time go out inside this call: after a Stop, one at 0 is raised before
    // Play returns.
    playing = true;
    Evaluate();
    RaiseSignalsUpToNow();
}

void TimelinePlayer::Pause() {
    playing = false;
}

// Only the clock and the signal index go back; the objects keep what was last written to them
// until the next Evaluate.
void TimelinePlayer::Stop() {
    playing = false;
    finished = false;
    current = 0.0f;
    nextSignal = 0;
}

void TimelinePlayer::SetTime(float seconds) {
    current = std::clamp(seconds, 0.0f, duration());
    finished = false;
    if (timeline == nullptr) {
        return;
    }
    const auto& signals = timeline->signals;
    // Finds the first signal not earlier than the new time, which needs the list sorted by time.
    // With signals at 2, 6, 6 and 9, a jump to 6 gives index 1, so both signals at 6 are still to
    // come.
    nextSignal = static_cast<std::size_t>(
        std::lower_bound(signals.begin(), signals.end(), current,
                         [](const TimelineSignal& s, float t) { return s.time < t; }) -
        signals.begin());
    Evaluate();
}

void TimelinePlayer::OnFrame() {
    if (!playing) {
        return;
    }
    // The clamp makes the last frame land on the end: 13.99 plus 0.02 with a duration of 14 gives
    // 14, so the tracks are evaluated there and a signal at 14 is reached.
    current = std::min(current + engine().time().deltaTime, duration());
    Evaluate();
    RaiseSignalsUpToNow();
    // A handler may just have paused, stopped or moved the player, so both values are tested
    // again; otherwise a stopped player would be marked finished.
    if (playing && current >= duration()) {
        playing = false;
        finished = true;
    }
}

GameObject* TimelinePlayer::BoundObject(const std::string& track) const {
    const int index = timeline != nullptr ? timeline->FindTrack(track) : -1;
    // The targets stay empty until OnCreate has run with a valid timeline, so a track can be found
    // and still have no entry.
    if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) {
        return nullptr;
    }
    return targets[static_cast<std::size_t>(index)].Get();
}

void TimelinePlayer::Evaluate() {
    if (timeline == nullptr) {
        return;
    }
    const std::size_t count = std::min(targets.size(), timeline->tracks.size());
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* target = targets[i].Get();
        if (target == nullptr) {
            continue;
        }
        const TimelineTrack& track = timeline->tracks[i];
        switch (track.kind) {
            case TimelineTrackKind::Activation: {
                const std::int8_t active = track.ActiveAt(current) ? 1 : 0;
                if (active != lastActive[i]) {
                    lastActive[i] = active;
                    target->SetActive(active == 1);
                }
                break;
            }
            case TimelineTrackKind::Transform:
                // Position and rotation are independent: a list without keys leaves that part of
                // the transform to other code.
                if (!track.position.empty()) {
                    target->transform().SetLocalPosition(track.PositionAt(current));
                }
                if (!track.rotation.empty()) {
                    target->transform().SetLocalEulerAngles(track.RotationAt(current));
                }
                break;
            case TimelineTrackKind::Camera:
                // Looked up on each call, so a Camera removed since validation is skipped.
                if (auto* camera = target->GetComponent<Camera>()) {
                    camera->fieldOfView = track.FieldOfViewAt(current);
                }
                break;
        }
    }
}

void TimelinePlayer::RaiseSignalsUpToNow() {
    const auto& signals = timeline->signals;
    // A handler may stop, rewind or jump this player: re-read the state after each call.
    while (playing && nextSignal < signals.size() && signals[nextSignal].time <= current) {
        // The index moves on before the handler runs. A Stop in the handler leaves nextSignal at 0
        // and nothing here overwrites it, and a Play in the handler, which enters this method
        // again, does not raise this same signal twice.
        const TimelineSignal& signal = signals[nextSignal++];
        GameObject* receiver = signalReceiver.Get();
        if (receiver == nullptr) {
            // The signal has been passed all the same and is not tried again next frame.
            continue;
        }
        FoundHandler found = FindNamedHandler(*receiver, signal.handler);
        if (found.owner == nullptr) {
            Log::Error("timeline: \"" + gameObject().name + "\": no handler \"" + signal.handler +
                       "\" on \"" + receiver->name + "\"");
            continue;
        }
        engine().SafeCall(*found.owner, signal.handler.c_str(), found.call);
    }
}

}  // namespace engine
