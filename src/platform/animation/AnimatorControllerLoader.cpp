/*
 * Turns the JSON text of an animator controller into a filled AnimatorController, or into an empty
 * one that carries the error message. `Load` fetches the text and hands it to the static `Parse`,
 * which runs a `ControllerParser` built for that one document. The parser fills parameters first,
 * then named clips, then layers, because blends and conditions look up parameters by name and
 * states look up clips by name. Names become indices into the controller's vectors on the way, so
 * a reference to something not yet stored is an error. The first problem found throws through
 * `Fail` and ends the parse, and `Parse` turns that exception into `loadError`.
 */
#include "platform/animation/AnimatorControllerLoader.h"

// Sections, in order: names and numbers for messages; the parser (ControllerParser): the
// document and its typed reads (Require, String, Bool), parameters, clips and their keys,
// bone and clip references, layers and their states, blend trees, state behaviours,
// transition conditions; the loader's Parse and Load.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

using Json = nlohmann::json;

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Uses the stream's default six significant digits, so the limits in range messages stay short:
// 1e-4 prints as 0.0001, 1e6 as 1e+06 and -1e30 as -1e+30.
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Gives the spelling the file itself uses for the type, so a message about a mode that does not
// fit names the parameter type as the author wrote it. The "?" after the switch is reached only by
// a value outside the enumeration.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Reads one controller file; every error throws JsonFileError with the full message.
class ControllerParser {
  public:
    // The callback given to `reader` captures `this`, so the parser must stay at the address where
    // it was built; `AnimatorControllerLoader::Parse` keeps it as a local. `reader` takes the
    // member `file`, not the moved-from argument, which works because `file` is declared, and so
    // initialised, before it.
    ControllerParser(std::string fileName, const StateBehaviourRegistry& registry,
                     Resources& resources)
        : file(std::move(fileName)),
          behaviours(registry),
          reader(&resources, file,
                 JsonFieldReader::Options{
                     {},
                     "a controller cannot refer to scene objects",
                     {},
                     [this](const std::string& at, const std::string& why) { Fail(at, why); }}) {}

    // `out` must be a fresh controller: everything here appends to its vectors and to
    // `behaviourCount`, and `namedClips` is not reset either, so one parser serves one call. If
    // this throws, `out` is left partly filled and the caller has to discard it. `controller` is
    // set before anything else since the lookups in the other methods go through it.
    void Parse(const std::string& text, AnimatorController& out) {
        controller = &out;
        const Json doc = JsonFieldReader::Parse(file, text);
        if (!doc.is_object()) {
            Fail("", "expected an object with \"parameters\" and \"layers\"");
        }
        CheckKeys("", doc, {"name", "parameters", "clips", "layers"});
        if (doc.contains("parameters")) {
            ParseParameters(doc["parameters"]);
        }
        if (doc.contains("clips")) {
            ParseClips(doc["clips"]);
        }
        // The order of the tests matters: `operator[]` on a const JSON object may only be used
        // with a key that exists, so `contains` has to come first. Unlike parameters and clips,
        // layers are required, and an empty array is refused too, which means a controller that
        // parsed has a layer 0.
        if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
            Fail("/layers", "expected an array of at least one layer");
        }
        ParseLayers(doc["layers"]);
    }

  private:
    // `path` is the slash-separated place in the document, such as "/layers/0/states/2/length", or
    // empty for the root. When `where` is set it is added in brackets, since an index alone is
    // hard to find in a long file: "missing (in state "Base Layer.Idle")". Because it never
    // returns, callers use a value straight after its check with no else branch.
    [[noreturn]] void Fail(const std::string& path, const std::string& why) const {
        throw JsonFileError(file, path, where.empty() ? why : why + " (in " + where + ")");
    }

    // Refuses keys outside the given list, so a misspelt optional key is reported instead of
    // silently leaving the default in place: "lenght" in the first state fails at
    // "/layers/0/states/0/lenght". `value` has to be an object already, because the iterator's
    // `key()` is only valid for objects; callers test that first.
    void CheckKeys(const std::string& path, const Json& value,
                   std::initializer_list<const char*> keys) const {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (std::none_of(keys.begin(), keys.end(),
                             [&](const char* k) { return it.key() == k; })) {
                Fail(path + "/" + it.key(), "unknown key");
            }
        }
    }

    // The reference points into the parsed document, which lives as a local of `Parse` for the
    // whole run, so it can be held while parsing but not stored in the controller.
    const Json& Require(const std::string& path, const Json& object, const char* key) const {
        if (!object.contains(key)) {
            Fail(path + "/" + key, "missing");
        }
        return object[key];
    }

    // An empty string is refused like a wrong type, so names of parameters, layers and states that
    // pass through here have at least one character.
    std::string String(const std::string& path, const Json& value) const {
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(path, "expected a name");
        }
        return value.get<std::string>();
    }

    // The range is checked on the double, before narrowing. The default bounds of 1e30 either way
    // lie within what a float can hold (about 3.4e38), so the cast cannot overflow. The `isfinite`
    // test is needed besides the two comparisons because both are false for NaN. The bounds
    // themselves are accepted.
    float Number(const std::string& path, const Json& value, double min = -1e30,
                 double max = 1e30) const {
        if (!value.is_number()) {
            Fail(path, "expected a number");
        }
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(path, "out of range [" + FormatNumber(min) + ", " + FormatNumber(max) + "]");
        }
        return static_cast<float>(v);
    }

    bool Bool(const std::string& path, const Json& value) const {
        if (!value.is_boolean()) {
            Fail(path, "expected true or false");
        }
        return value.get<bool>();
    }

    void ParseParameters(const Json& list) {
        if (!list.is_array()) {
            Fail("/parameters", "expected an array");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = "/parameters/" + std::to_string(i);
            const Json& p = list[i];
            if (!p.is_object()) {
                Fail(path, "expected an object");
            }
            CheckKeys(path, p, {"name", "type", "default"});
            AnimatorParameter param;
            param.name = String(path + "/name", Require(path, p, "name"));
            // Only the parameters already stored are searched, so of two with the same name the
            // second is the one reported. Unique names matter because conditions and blends find
            // their parameter by name and keep just the index.
            if (controller->FindParameter(param.name) >= 0) {
                Fail(path + "/name", "duplicate parameter " + Quoted(param.name));
            }
            const std::string type = String(path + "/type", Require(path, p, "type"));
            if (type == "float") {
                param.type = AnimatorParameterType::Float;
            } else if (type == "int") {
                param.type = AnimatorParameterType::Int;
            } else if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
            } else if (type == "trigger") {
                param.type = AnimatorParameterType::Trigger;
            } else {
                Fail(path + "/type",
                     "unknown parameter type " + Quoted(type) + " (float, int, bool or trigger)");
            }
            if (p.contains("default")) {
                const Json& d = p["default"];
                const std::string dpath = path + "/default";
                // The default is read according to the type parsed above, and only the matching
                // default field is written; the others keep their initial zero or false. A trigger
                // with any "default" is refused, even with the value false.
                switch (param.type) {
                    case AnimatorParameterType::Float:
                        param.defaultFloat = Number(dpath, d);
                        break;
                    case AnimatorParameterType::Int:
                        param.defaultInt = reader.Get<int>(dpath, d);
                        break;
                    case AnimatorParameterType::Bool:
                        param.defaultBool = Bool(dpath, d);
                        break;
                    case AnimatorParameterType::Trigger:
                        Fail(dpath, "a trigger has no default: it starts unset");
                }
            }
            controller->parameters.push_back(std::move(param));
        }
    }

    void ParseClips(const Json& clips) {
        if (!clips.is_object()) {
            Fail("/clips", "expected an object of named clips");
        }
        // `where` names the clip while its channels are read and is cleared after the loop, so
        // later messages do not blame the last clip. A throw skips the clearing, which does no
        // harm because the parser is not used after an error.
        for (auto it = clips.begin(); it != clips.end(); ++it) {
            where = "clip " + Quoted(it.key());
            AnimationClip clip = ParseClip("/clips/" + it.key(), *it);
            clip.name = it.key();
            // The index is taken before the push, so it is the place the clip is about to get:
            // with three clips stored, this one is recorded as 3.
            namedClips[it.key()] = static_cast<int>(controller->clips.size());
            controller->clips.push_back(std::move(clip));
        }
        where.clear();
    }

    // Serves both the named clips and those written inline in a state or a motion; it neither
    // names nor stores the clip, which is left to the caller. It does have a side effect on the
    // controller: `BoneIndex` may append to the shared bone list.
    AnimationClip ParseClip(const std::string& path, const Json& value) {
        if (!value.is_object()) {
            Fail(path, "expected a clip object");
        }
        CheckKeys(path, value, {"channels"});
        const Json& channels = Require(path, value, "channels");
        if (!channels.is_array()) {
            Fail(path + "/channels", "expected an array");
        }
        AnimationClip clip;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const std::string cpath = path + "/channels/" + std::to_string(i);
            const Json& c = channels[i];
            if (!c.is_object()) {
                Fail(cpath, "expected an object");
            }
            CheckKeys(cpath, c, {"path", "position", "rotation"});
            AnimationChannel channel;
            channel.bone = BoneIndex(String(cpath + "/path", Require(cpath, c, "path")));
            if (c.contains("position")) {
                channel.position = ParseKeys(cpath + "/position", c["position"]);
            }
            if (c.contains("rotation")) {
                channel.rotation = ParseKeys(cpath + "/rotation", c["rotation"]);
            }
            // `ParseKeys` never returns an empty list, so both being empty means neither key was
            // present. Each channel therefore has at least one key to pose its bone with.
            if (channel.position.empty() && channel.rotation.empty()) {
                Fail(cpath, "a channel needs \"position\" or \"rotation\" keys");
            }
            clip.channels.push_back(std::move(channel));
        }
        return clip;
    }

    // Reads rows of [time, x, y, z] with time normalised to 0..1. Times may repeat but not go
    // back: 0, 0.5, 0.5, 1 is accepted, while 0, 0.5, 0.4 fails at "/2/0", the time of the third
    // row. The returned list has at least one key and is ordered by time.
    std::vector<AnimationKey> ParseKeys(const std::string& path, const Json& rows) const {
        if (!rows.is_array() || rows.empty()) {
            Fail(path, "expected an array of [time, x, y, z] keys");
        }
        std::vector<AnimationKey> keys;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string kpath = path + "/" + std::to_string(i);
            const Json& row = rows[i];
            if (!row.is_array() || row.size() != 4) {
                Fail(kpath, "expected [time, x, y, z]");
            }
            AnimationKey key;
            key.time = Number(kpath + "/0", row[0], 0.0, 1.0);
            // Column 0 is the time, so component `k` sits in column `k + 1`; the same shift goes
            // into the error path, which makes a bad y show up as "/2".
            for (int k = 0; k < 3; ++k) {
                key.value[k] = Number(kpath + "/" + std::to_string(k + 1), row[k + 1]);
            }
            if (!keys.empty() && key.time < keys.back().time) {
                Fail(kpath + "/0", "key times must not decrease");
            }
            keys.push_back(key);
        }
        return keys;
    }

    // Finds or adds: a path gets the next free index the first time it is used and the same index
    // from then on, across all clips. If the first clip uses "Hips" and "Hips/Body", they become 0
    // and 1, and a second clip using "Hips" gets 0 again. Entries must not be removed or reordered
    // later, since channels keep the index.
    int BoneIndex(const std::string& path) {
        auto& bones = controller->bones;
        auto it = std::find(bones.begin(), bones.end(), path);
        if (it != bones.end()) {
            return static_cast<int>(it - bones.begin());
        }
        bones.push_back(path);
        return static_cast<int>(bones.size() - 1);
    }

    // A string refers to a clip of the "clips" section, and states naming the same one share its
    // index. Any other value is parsed as an inline clip and appended: after two named clips the
    // first inline one becomes 2. Inline clips get no name and no entry in `namedClips`, so
    // nothing else can refer to them. An index is returned, not a pointer, because `clips` still
    // grows and may move its elements.
    int ClipRef(const std::string& path, const Json& value) {
        if (value.is_string()) {
            auto it = namedClips.find(value.get<std::string>());
            if (it == namedClips.end()) {
                Fail(path, "unknown clip " + Quoted(value.get<std::string>()));
            }
            return it->second;
        }
        AnimationClip clip = ParseClip(path, value);
        controller->clips.push_back(std::move(clip));
        return static_cast<int>(controller->clips.size() - 1);
    }

    // Checks the type here, once, so `blendX` and `blendY` are either -1 or the index of a float
    // parameter.
    int FloatParameter(const std::string& path, const Json& value) const {
        const std::string name = String(path, value);
        const int index = controller->FindParameter(name);
        if (index < 0) {
            Fail(path, "unknown parameter " + Quoted(name));
        }
        if (controller->parameters[static_cast<std::size_t>(index)].type !=
            AnimatorParameterType::Float) {
            Fail(path, "a blend needs a float parameter, " + Quoted(name) + " is not");
        }
        return index;
    }

    // Builds each layer as a local and stores it only when it is complete. States are read in two
    // passes, names and then contents; the default state and the any-state transitions follow,
    // because they too look states up by name.
    void ParseLayers(const Json& layers) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string path = "/layers/" + std::to_string(i);
            const Json& l = layers[i];
            if (!l.is_object()) {
                Fail(path, "expected an object");
            }
            CheckKeys(path, l, {"name", "weight", "defaultState", "states", "anyState"});
            AnimatorLayer layer;
            if (l.contains("name")) {
                layer.name = String(path + "/name", l["name"]);
            } else if (i == 0) {
                // Only the first layer may go unnamed. A later layer that calls itself "Base
                // Layer" then collides with this name and is refused by the duplicate check below.
                layer.name = "Base Layer";
            } else {
                Fail(path + "/name", "missing");
            }
            if (controller->FindLayer(layer.name) >= 0) {
                Fail(path + "/name", "duplicate layer " + Quoted(layer.name));
            }
            if (l.contains("weight")) {
                layer.defaultWeight = Number(path + "/weight", l["weight"], 0.0, 1.0);
            }
            const Json& states = Require(path, l, "states");
            if (!states.is_array() || states.empty()) {
                Fail(path + "/states", "expected an array of at least one state");
            }
            // Names first, so transitions can point at states listed after them.
            for (std::size_t s = 0; s < states.size(); ++s) {
                const std::string spath = path + "/states/" + std::to_string(s);
                if (!states[s].is_object()) {
                    Fail(spath, "expected an object");
                }
                AnimatorState state;
                state.name = String(spath + "/name", Require(spath, states[s], "name"));
                // With no dot in state names, the last dot of a full path is where the layer name
                // ends, even if the layer name has dots of its own: "Upper.Body.Wave" is state
                // "Wave" of layer "Upper.Body".
                if (state.name.find('.') != std::string::npos) {
                    Fail(spath + "/name", "a state name cannot contain '.'");
                }
                if (FindState(layer, state.name) >= 0) {
                    Fail(spath + "/name", "duplicate state " + Quoted(state.name));
                }
                state.fullPath = layer.name + "." + state.name;
                layer.states.push_back(std::move(state));
            }
            // The references handed to `ParseState` stay valid because `layer.states` no longer
            // grows in this pass. `state` is an element of the very `layer` passed alongside it,
            // so adding states from inside `ParseState` could leave it dangling.
            for (std::size_t s = 0; s < states.size(); ++s) {
                AnimatorState& state = layer.states[s];
                where = "state " + Quoted(state.fullPath);
                ParseState(path + "/states/" + std::to_string(s), states[s], layer, state);
            }
            where.clear();
            // Without this key `defaultState` stays 0, the first state listed, which exists
            // because an empty state list was refused above.
            if (l.contains("defaultState")) {
                const std::string name = String(path + "/defaultState", l["defaultState"]);
                layer.defaultState = FindState(layer, name);
                if (layer.defaultState < 0) {
                    Fail(path + "/defaultState", "unknown state " + Quoted(name));
                }
            }
            if (l.contains("anyState")) {
                const Json& any = l["anyState"];
                if (!any.is_array()) {
                    Fail(path + "/anyState", "expected an array of transitions");
                }
                where = "any state of layer " + Quoted(layer.name);
                for (std::size_t t = 0; t < any.size(); ++t) {
                    layer.anyState.push_back(ParseTransition(
                        path + "/anyState/" + std::to_string(t), any[t], layer, true));
                }
                where.clear();
            }
            controller->layers.push_back(std::move(layer));
        }
    }

    // Returns the index within the layer, or -1. Names are compared exactly and without the layer
    // prefix, so "Idle" matches and "Base Layer.Idle" does not. This also limits transitions to
    // targets in their own layer.
    static int FindState(const AnimatorLayer& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Fills in a state whose name and path are already set. Keys that are absent leave the
    // defaults of `AnimatorState`; with neither a clip nor a blend, `clip` and `blendX` both stay
    // -1. `layer` must already hold the names of all its states, since the transitions are
    // resolved against it.
    void ParseState(const std::string& path, const Json& s, const AnimatorLayer& layer,
                    AnimatorState& state) {
        CheckKeys(
            path, s,
            {"name", "length", "loop", "speed", "behaviours", "clip", "blend", "transitions"});
        if (s.contains("length")) {
            // The lower bound keeps the length above zero, so a normalised time can be formed by
            // dividing by it. Speed, read next, may be zero but not negative.
            state.length = Number(path + "/length", s["length"], 1e-4, 1e6);
        }
        if (s.contains("speed")) {
            state.speed = Number(path + "/speed", s["speed"], 0.0, 1e6);
        }
        if (s.contains("loop")) {
            state.loop = Bool(path + "/loop", s["loop"]);
        }
        if (s.contains("clip") && s.contains("blend")) {
            Fail(path + "/blend", "a state has a clip or a blend, not both");
        }
        if (s.contains("clip")) {
            state.clip = ClipRef(path + "/clip", s["clip"]);
        }
        if (s.contains("blend")) {
            ParseBlend(path + "/blend", s["blend"], state);
        }
        if (s.contains("behaviours")) {
            const Json& list = s["behaviours"];
            if (!list.is_array()) {
                Fail(path + "/behaviours", "expected an array");
            }
            for (std::size_t b = 0; b < list.size(); ++b) {
                state.behaviours.push_back(
                    ParseBehaviour(path + "/behaviours/" + std::to_string(b), list[b]));
            }
            // The offset is the count before this state's own behaviours are added, which gives
            // each state its own run in one flat list over all layers. With 2, 0 and 1 behaviours
            // in three states, the offsets are 0, 2 and 2 and the count ends at 3. Changing the
            // order in which states are parsed changes these offsets.
            state.behaviourOffset = controller->behaviourCount;
            controller->behaviourCount += static_cast<int>(state.behaviours.size());
        } else {
            state.behaviourOffset = controller->behaviourCount;
        }
        if (s.contains("transitions")) {
            const Json& list = s["transitions"];
            if (!list.is_array()) {
                Fail(path + "/transitions", "expected an array");
            }
            for (std::size_t t = 0; t < list.size(); ++t) {
                state.transitions.push_back(ParseTransition(
                    path + "/transitions/" + std::to_string(t), list[t], layer, false));
            }
        }
    }

    void ParseBlend(const std::string& path, const Json& b, AnimatorState& state) {
        if (!b.is_object()) {
            Fail(path, "expected a blend object");
        }
        CheckKeys(path, b, {"parameter", "parameters", "motions"});
        const bool twoD = b.contains("parameters");
        // The two sides are equal when both keys are present or both are missing, so this one test
        // refuses either case and leaves exactly one of them.
        if (twoD == b.contains("parameter")) {
            Fail(path, "a blend names one \"parameter\" (1D) or two \"parameters\" (2D)");
        }
        if (twoD) {
            const Json& names = b["parameters"];
            if (!names.is_array() || names.size() != 2) {
                Fail(path + "/parameters", "expected two parameter names");
            }
            state.blendX = FloatParameter(path + "/parameters/0", names[0]);
            state.blendY = FloatParameter(path + "/parameters/1", names[1]);
        } else {
            state.blendX = FloatParameter(path + "/parameter", b["parameter"]);
        }
        const Json& motions = Require(path, b, "motions");
        if (!motions.is_array() || motions.empty()) {
            Fail(path + "/motions", "expected an array of at least one motion");
        }
        // Motions are kept in file order. In 1D the thresholds must strictly increase, which gives
        // the sorted list `motions` promises without sorting and rules out two neighbours with no
        // distance between them: 0, 0.5, 1 passes, 0, 0.5, 0.5 does not. In 2D the points may come
        // in any order. A 1D motion leaves `position.y` at 0.
        for (std::size_t i = 0; i < motions.size(); ++i) {
            const std::string mpath = path + "/motions/" + std::to_string(i);
            const Json& m = motions[i];
            if (!m.is_object()) {
                Fail(mpath, "expected an object");
            }
            AnimatorBlendMotion motion;
            if (twoD) {
                CheckKeys(mpath, m, {"position", "clip"});
                const Json& p = Require(mpath, m, "position");
                if (!p.is_array() || p.size() != 2) {
                    Fail(mpath + "/position", "expected [x, y]");
                }
                motion.position = {Number(mpath + "/position/0", p[0]),
                                   Number(mpath + "/position/1", p[1])};
            } else {
                CheckKeys(mpath, m, {"threshold", "clip"});
                motion.position.x = Number(mpath + "/threshold", Require(mpath, m, "threshold"));
                if (!state.motions.empty() &&
                    motion.position.x <= state.motions.back().position.x) {
                    Fail(mpath + "/threshold", "thresholds must increase");
                }
            }
            motion.clip = ClipRef(mpath + "/clip", Require(mpath, m, "clip"));
            state.motions.push_back(motion);
        }
    }

    // Creates the prototype through its factory and writes the file's values straight into it.
    // `CheckKeys` is not used, because the allowed keys depend on the type and are known only once
    // the object has listed its fields.
    AnimatorBehaviourEntry ParseBehaviour(const std::string& path, const Json& b) {
        if (!b.is_object()) {
            Fail(path, "expected an object");
        }
        const std::string type = String(path + "/type", Require(path, b, "type"));
        const StateBehaviourRegistry::Factory* factory = behaviours.Find(type);
        if (factory == nullptr) {
            Fail(path + "/type", "unknown state behaviour type " + Quoted(type));
        }
        // The factory is kept with the prototype, so a later registration under the same
        // name cannot pair these fields with another type.
        AnimatorBehaviourEntry entry;
        entry.factory = *factory;
        entry.prototype = entry.factory();
        FieldCollector fields;
        // `Reflect` fills `fields.slots` with the name, type, attributes and location of each
        // field of this prototype. The slots are used only while the prototype is alive, within
        // this call. Fields the file does not mention keep the values the factory gave them.
        entry.prototype->Reflect(fields);
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() == "type") {
                continue;
            }
            // The key is matched against the reflected field names. `slot` is dereferenced below
            // only after the end check, where `Fail` has already thrown for a key with no match.
            auto slot = std::find_if(fields.slots.begin(), fields.slots.end(),
                                     [&](const FieldSlot& f) { return it.key() == f.name; });
            if (slot == fields.slots.end()) {
                Fail(path + "/" + it.key(), "unknown field of " + type);
            }
            ReadValue(path + "/" + it.key(), *slot->type, slot->field, *it, slot->attrs);
        }
        return entry;
    }

    // Shared by a state's own transitions and the layer's any-state list. The key
    // "canTransitionToSelf" is accepted only for the latter, so on a state's own transition it is
    // reported as unknown and the read further down never sees it.
    AnimatorTransition ParseTransition(const std::string& path, const Json& t,
                                       const AnimatorLayer& layer, bool fromAnyState) {
        if (!t.is_object()) {
            Fail(path, "expected an object");
        }
        if (fromAnyState) {
            CheckKeys(path, t, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
        } else {
            CheckKeys(path, t, {"to", "conditions", "exitTime", "duration"});
        }
        AnimatorTransition transition;
        const std::string to = String(path + "/to", Require(path, t, "to"));
        transition.target = FindState(layer, to);
        if (transition.target < 0) {
            Fail(path + "/to", "unknown state " + Quoted(to));
        }
        if (t.contains("exitTime")) {
            // The presence of the key is what switches the exit time on, not its value: an
            // "exitTime" of 0 still counts as one. Values above 1 are accepted, up to 1e6.
            transition.hasExitTime = true;
            transition.exitTime = Number(path + "/exitTime", t["exitTime"], 0.0, 1e6);
        }
        if (t.contains("duration")) {
            transition.duration = Number(path + "/duration", t["duration"], 0.0, 1e6);
        }
        if (t.contains("canTransitionToSelf")) {
            transition.canTransitionToSelf =
                Bool(path + "/canTransitionToSelf", t["canTransitionToSelf"]);
        }
        if (t.contains("conditions")) {
            const Json& list = t["conditions"];
            if (!list.is_array()) {
                Fail(path + "/conditions", "expected an array");
            }
            for (std::size_t c = 0; c < list.size(); ++c) {
                transition.conditions.push_back(
                    ParseCondition(path + "/conditions/" + std::to_string(c), list[c]));
            }
        }
        // With neither, nothing would hold the transition back. An empty "conditions" array counts
        // as none, so it passes only together with an exit time.
        if (transition.conditions.empty() && !transition.hasExitTime) {
            Fail(path, "a transition needs a condition or an exit time");
        }
        return transition;
    }

    // Resolves the parameter first, since its type decides which modes are allowed. A condition
    // that comes out of here has a valid parameter index and a mode that suits that parameter's
    // type, so code using it need not check the pairing again.
    AnimatorCondition ParseCondition(const std::string& path, const Json& c) const {
        if (!c.is_object()) {
            Fail(path, "expected an object");
        }
        CheckKeys(path, c, {"parameter", "mode", "threshold"});
        AnimatorCondition condition;
        const std::string name = String(path + "/parameter", Require(path, c, "parameter"));
        condition.parameter = controller->FindParameter(name);
        if (condition.parameter < 0) {
            Fail(path + "/parameter", "unknown parameter " + Quoted(name));
        }
        const AnimatorParameterType type =
            controller->parameters[static_cast<std::size_t>(condition.parameter)].type;
        const std::string mode = String(path + "/mode", Require(path, c, "mode"));
        static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
            {"If", AnimatorConditionMode::If},
            {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater},
            {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},
            {"NotEqual", AnimatorConditionMode::NotEqual}};
        auto it = std::find_if(std::begin(kModes), std::end(kModes),
                               [&](const auto& m) { return mode == m.first; });
        if (it == std::end(kModes)) {
            Fail(path + "/mode",
                 "unknown mode " + Quoted(mode) + " (If, IfNot, Greater, Less, Equals, NotEqual)");
        }
        condition.mode = it->second;
        // `fits` starts false and each mode states the types it accepts, so a new mode added
        // without a case here is refused for every type. For example, "Equals" on a float
        // parameter named "speed" gives: mode "Equals" does not apply to the float "speed".
        bool fits = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                fits =
                    type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                break;
            case AnimatorConditionMode::IfNot:
                fits = type == AnimatorParameterType::Bool;
                break;
            case AnimatorConditionMode::Greater:
            case AnimatorConditionMode::Less:
                fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
                break;
            case AnimatorConditionMode::Equals:
            case AnimatorConditionMode::NotEqual:
                fits = type == AnimatorParameterType::Int;
                break;
        }
        if (!fits) {
            Fail(path + "/mode", "mode " + Quoted(mode) + " does not apply to the " +
                                     TypeName(type) + " " + Quoted(name));
        }
        // The four comparing modes must have a threshold, while If and IfNot must not: a number
        // there would have no effect, so it is reported instead of ignored.
        const bool needsThreshold = condition.mode != AnimatorConditionMode::If &&
                                    condition.mode != AnimatorConditionMode::IfNot;
        if (needsThreshold) {
            condition.threshold = Number(path + "/threshold", Require(path, c, "threshold"));
        } else if (c.contains("threshold")) {
            Fail(path + "/threshold", "mode " + Quoted(mode) + " takes no threshold");
        }
        return condition;
    }

    // Sets a behaviour field from the file, the way scene files set component fields.
    void ReadValue(const std::string& path, const FieldType& type, void* field, const Json& value,
                   const FieldAttrs& attrs) {
        reader.Read(path, type, field, value, attrs);
    }

    // Declaration order matters: `reader` is built from `file` and must come after it. `where` is
    // built after `reader`, and `Fail` reads it, so the callback must not be called while the
    // reader is being constructed.
    std::string file;
    const StateBehaviourRegistry& behaviours;
    JsonFieldReader reader;
    // Not owned: points at the controller passed to `Parse` and is null until then.
    AnimatorController* controller = nullptr;
    std::map<std::string, int> namedClips;
    std::string where;  // "state \"Base Layer.Idle\"" while inside a state
};

}  // namespace

// Never returns null; a caller tells success from failure by `IsValid`. Only `JsonFileError` is
// turned into a refused controller, other exceptions pass through. The error is not logged here,
// so code that calls this directly has to look at `loadError` itself.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::Parse(
    const std::string& fileName, const std::string& text, const StateBehaviourRegistry& behaviours,
    Resources& resources) {
    auto controller = std::make_shared<AnimatorController>();
    try {
        ControllerParser parser(fileName, behaviours, resources);
        parser.Parse(text, *controller);
    } catch (const JsonFileError& e) {
        // Nothing half-read survives: a refused file gives an empty, inert controller.
        auto refused = std::make_shared<AnimatorController>();
        refused->loadError = e.what();
        return refused;
    }
    return controller;
}

// Has two kinds of failure: null when no text could be loaded for `path`, and a controller with
// `loadError` set when the text was refused. Only the second is logged here. Callers must test for
// null before asking `IsValid`.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::Load(
    Resources& resources, const StateBehaviourRegistry& behaviours, const std::string& path) {
    const std::optional<std::string> text = resources.LoadText(path, {".json"});
    if (!text) {
        return nullptr;
    }
    const std::string fileName = JsonFieldReader::JsonFileName(path);
    auto controller = Parse(fileName, *text, behaviours, resources);
    if (!controller->IsValid()) {
        Log::Error(controller->loadError);
    }
    return controller;
}

}  // namespace engine
