/*
 * Turns the JSON text of a timeline into a TimelineAsset and checks the rules that span several
 * fields, such as key order and times against the duration. Load fetches the text and hands it to
 * Parse, which runs a parser made for that one call. The parser fills the asset through its
 * reflected fields, then checks tracks and signals, and sorts the signals last. The first broken
 * rule ends the parse, so a refused file carries one error.
 */
#include "platform/timeline/TimelineLoader.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFieldReader.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// Works on a single text: the duration read from it is kept in the object and later time checks
// compare against it, so an instance is made per call.
class TimelineParser {
  public:
    TimelineParser(std::string fileName, Resources& resources)
        : reader(&resources, std::move(fileName),
                 JsonFieldReader::Options{{}, "timelines hold no references to objects", {}, {}}) {}

    // The order matters: the fields are read first, the duration is proved positive and stored,
    // and only then may CheckTrack and CheckTime run. The asset is written in place and may be
    // half filled when a check fails, so the caller must discard it then.
    void Parse(const std::string& text, TimelineAsset& out) {
        const nlohmann::json doc = JsonFieldReader::Parse(reader.fileName(), text);
        if (!doc.is_object()) {
            Fail("", "expected an object with \"duration\" and \"tracks\"");
        }
        FieldCollector fields;
        out.Reflect(fields);
        reader.ReadFields("", fields, doc, " of a timeline");
        if (out.duration <= 0.0f) {
            Fail("/duration", "expected a duration above 0 seconds");
        }
        duration = out.duration;
        std::set<std::string> names;
        for (std::size_t i = 0; i < out.tracks.size(); ++i) {
            CheckTrack("/tracks/" + std::to_string(i), out.tracks[i], names);
        }
        for (std::size_t i = 0; i < out.signals.size(); ++i) {
            const std::string path = "/signals/" + std::to_string(i);
            if (out.signals[i].handler.empty()) {
                Fail(path + "/handler", "expected a handler name");
            }
            CheckTime(path + "/time", out.signals[i].time);
        }
        // Playback walks the signals with one index and searches them by time, so they must
        // ascend. The stable sort keeps file order for equal times: A at 6, B at 2, C at 6 becomes
        // B, A, C. It comes after the checks so that an index in an error path is the position in
        // the file.
        std::stable_sort(
            out.signals.begin(), out.signals.end(),
            [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
    }

  private:
    [[noreturn]] void Fail(const std::string& path, const std::string& why) const {
        reader.Fail(path, why);
    }

    void CheckTime(const std::string& path, float time) const {
        // A time equal to the duration passes: with a duration of 14, a key at 14 is accepted and
        // one at 14.5 is refused.
        if (time > duration) {
            Fail(path, "past the timeline's end (" + Seconds(duration) + ")");
        }
    }

    // A stream prints 14.0f as "14 s", where std::to_string would give "14.000000".
    static std::string Seconds(float seconds) {
        std::ostringstream out;
        out << seconds << " s";
        return out.str();
    }

    void CheckTrack(const std::string& path, TimelineTrack& track, std::set<std::string>& names) {
        if (track.name.empty()) {
            Fail(path + "/name", "expected a track name");
        }
        // insert returns false in `second` when an earlier track took the name. Names must be
        // unique because a player's bindings pick their track by name.
        if (!names.insert(track.name).second) {
            Fail(path + "/name", "duplicate track \"" + track.name + "\"");
        }
        if (track.type == "activation") {
            track.kind = TimelineTrackKind::Activation;
        } else if (track.type == "transform") {
            track.kind = TimelineTrackKind::Transform;
        } else if (track.type == "camera") {
            track.kind = TimelineTrackKind::Camera;
        } else {
            Fail(path + "/type",
                 "unknown track type \"" + track.type + "\" (activation, transform or camera)");
        }
        if (track.interpolation == "linear") {
            track.curve = TimelineInterpolation::Linear;
        } else if (track.interpolation == "smooth") {
            track.curve = TimelineInterpolation::Smooth;
        } else {
            Fail(path + "/interpolation",
                 "unknown interpolation \"" + track.interpolation + "\" (linear or smooth)");
        }
        const bool activation = track.kind == TimelineTrackKind::Activation;
        const bool transform = track.kind == TimelineTrackKind::Transform;
        const bool camera = track.kind == TimelineTrackKind::Camera;
        // An empty list counts as absent here. Past these four calls, a list with entries is known
        // to belong to the right kind of track.
        OnlyFor(path + "/clips", !track.clips.empty(), activation, "activation");
        OnlyFor(path + "/position", !track.position.empty(), transform, "transform");
        OnlyFor(path + "/rotation", !track.rotation.empty(), transform, "transform");
        OnlyFor(path + "/fieldOfView", !track.fieldOfView.empty(), camera, "camera");
        for (std::size_t i = 0; i < track.clips.size(); ++i) {
            const std::string clip = path + "/clips/" + std::to_string(i);
            CheckTime(clip + "/start", track.clips[i].start);
            CheckTime(clip + "/end", track.clips[i].end);
            // Equal times fail too: a clip from 3 to 3 is refused.
            if (track.clips[i].end <= track.clips[i].start) {
                Fail(clip + "/end", "a clip must end after it starts");
            }
        }
        // One of the two lists is enough, since the player leaves the part without keys untouched.
        if (transform && track.position.empty() && track.rotation.empty()) {
            Fail(path, "a transform track needs position or rotation keys");
        }
        if (camera && track.fieldOfView.empty()) {
            Fail(path + "/fieldOfView", "a camera track needs field-of-view keys");
        }
        CheckKeys(path + "/position", track.position);
        CheckKeys(path + "/rotation", track.rotation);
        CheckKeys(path + "/fieldOfView", track.fieldOfView);
        for (std::size_t i = 0; i < track.fieldOfView.size(); ++i) {
            const float fov = track.fieldOfView[i].value;
            // Both limits are allowed values. Only camera tracks still have entries here, so other
            // kinds skip the loop.
            if (fov < 1.0f || fov > 179.0f) {
                Fail(path + "/fieldOfView/" + std::to_string(i) + "/value",
                     "out of range [1, 179]");
            }
        }
    }

    void OnlyFor(const std::string& path, bool present, bool allowed, const char* kind) const {
        if (present && !allowed) {
            Fail(path, std::string("only ") + kind + " tracks have this");
        }
    }

    // Times must rise strictly: 0, 2, 2 fails at index 2, because each key is compared with the
    // one before it. The first key has no predecessor and is held against the duration alone.
    template <class V>
    void CheckKeys(const std::string& path, const std::vector<TimelineKey<V>>& keys) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string key = path + "/" + std::to_string(i) + "/time";
            CheckTime(key, keys[i].time);
            if (i > 0 && keys[i].time <= keys[i - 1].time) {
                Fail(key, "keys must come in ascending time order");
            }
        }
    }

    JsonFieldReader reader;
    // Stays 0 until Parse has accepted the file's value, so CheckTime must not be called earlier.
    float duration = 0.0f;
};

}  // namespace

std::shared_ptr<TimelineAsset> TimelineLoader::Parse(const std::string& fileName,
                                                     const std::string& text,
                                                     Resources& resources) {
    auto timeline = std::make_shared<TimelineAsset>();
    // Only JsonFileError becomes a loadError; an exception of another type passes on to the
    // caller.
    try {
        TimelineParser(fileName, resources).Parse(text, *timeline);
    } catch (const JsonFileError& e) {
        // Nothing half-read survives: a refused file gives an empty timeline with its error.
        timeline = std::make_shared<TimelineAsset>();
        timeline->loadError = e.what();
    }
    // Set after the try block, because the error path swaps in a new asset that would otherwise
    // have no name.
    timeline->fileName = fileName;
    return timeline;
}

std::shared_ptr<TimelineAsset> TimelineLoader::Load(Resources& resources, const std::string& path) {
    const std::optional<std::string> text = resources.LoadText(path, {".json"});
    if (!text) {
        return nullptr;
    }
    return Parse(JsonFieldReader::JsonFileName(path), *text, resources);
}

}  // namespace engine
