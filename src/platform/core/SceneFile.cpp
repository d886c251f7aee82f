/*
 * Turns the JSON text of a scene or template into objects in a Scene, and takes them out again if
 * loading throws. LoadFile and LoadPrefab fetch the text and hand it to LoadInto, which runs a
 * loader made for that one file. Build works in passes over shared state: creating objects fills
 * entries, byId and refs, then come parents, references, validation and finally activation.
 * Templates named in a file are fetched through Resources, then either cloned into the scene or
 * pointed at by a reference field.
 */
#include "platform/core/SceneFile.h"

// Sections, in order: the stack of templates being loaded (a template that includes itself is
// refused); the loader (SceneFileLoader): building the scene from the document, object ids,
// creating an object and its components, templates (LoadTemplate), parents, and resolving
// references once every object exists; loading a file (SceneFile::LoadFile).

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Templates being loaded right now, to refuse a template that contains itself.
std::vector<std::string>& LoadingTemplates() {
    // One stack serves all loaders, because a nested template is read by a loader of its own.
    // LoadPrefab pushes a path while reading its file, and LoadTemplate searches the stack: if "a"
    // includes "b" and "b" includes "a", the stack is [a, b] when "a" is asked for again, and the
    // load fails.
    static std::vector<std::string> stack;
    return stack;
}

}  // namespace

// Reads one file's objects into a scene; see SceneFile.h for the format.
class SceneFileLoader {
  public:
    // The callbacks given to the reader capture `this`, so a loader must stay at one address;
    // LoadInto keeps it as a local and does not move it.
    SceneFileLoader(Scene& target, std::string fileName, const SceneLoadContext& ctx)
        : scene(target),
          file(std::move(fileName)),
          context(ctx),
          reader(&ctx.resources, file,
                 JsonFieldReader::Options{[this](const std::string& path, const FieldType& type,
                                                 void* field, const Json& value) {
                                              // A reference may name an object further down the
                                              // file, so only the place to fill is noted here, for
                                              // ResolveRef. `type` and `field` are kept as
                                              // pointers and must stay valid until that pass.
                                              refs.push_back({path, &type, field, value});
                                          },
                                          "",
                                          [this](const std::string& path, const std::string& why) {
                                              // A missing clip or model is not fatal: the game
                                              // goes on without it.
                                              Log::Error(file + ": " + path + ": " + why);
                                          },
                                          {}}) {}

    // Errors of the JSON layer become SceneLoadError, the type LoadFile throws for a missing file
    // and LoadTemplate catches.
    void Load(const std::string& text) {
        try {
            Build(JsonFieldReader::Parse(file, text));
        } catch (const JsonFileError& e) {
            throw SceneLoadError(e.what());
        }
    }

  private:
    // The order of the passes matters. Parents and references need byId complete, Validate has to
    // see references already set, and the entries get their active flags only after the last check
    // that can reject the file.
    void Build(const Json& doc) {
        if (!doc.is_object()) {
            Fail("", "expected an object with an \"objects\" array");
        }
        // A misspelt key is an error instead of being ignored. "name" is accepted, but its value
        // is not read here.
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects" && it.key() != "name") {
                Fail("/" + it.key(), "unknown key");
            }
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            Fail("/objects", "expected an array");
        }
        const Json& objects = doc["objects"];
        // Sized once, so entries[i] belongs to objects[i], as Parent relies on, and no Entry moves
        // while CreateObject holds a reference to it.
        entries.resize(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            CreateObject(i, objects[i]);
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            Parent(i, objects[i]);
        }
        for (const PendingRef& ref : refs) {
            ResolveRef(ref);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& entry = entries[i];
            // A component is reported at the place that named it, or at the instance's "/template"
            // path when it came with the clone and was not overridden.
            for (const auto& [component, path] : entry.components) {
                if (std::string error = component->Validate(); !error.empty()) {
                    Fail(path, error);
                }
            }
        }
        // Inner objects take their flag directly; roots last, so that in a live scene the
        // activation cascade runs once per root with everything in place.
        for (Entry& entry : entries) {
            if (entry.object->transform().parent() != nullptr) {
                entry.object->activeFlag = entry.active;
            }
        }
        for (Entry& entry : entries) {
            if (entry.object->transform().parent() == nullptr) {
                entry.object->SetActive(entry.active);
            }
        }
    }

    // What the later passes need to know about one item of "objects". `active` is the wanted flag,
    // held back until the end of Build; `components` pairs a component with the path its Validate
    // error is reported at.
    struct Entry {
        GameObject* object = nullptr;
        bool active = true;
        std::vector<std::pair<Component*, std::string>> components;
    };
    // A reference field waiting for its target. `value` is an object id or an object with a
    // "template" path, and `field` is the address setRef writes to.
    struct PendingRef {
        std::string path;
        const FieldType* type;
        void* field;
        Json value;
    };

    // `path` is the place in the document, such as "/objects/2/tag", or empty for the whole of it.
    // It does not return, so code after a failed check needs no else branch.
    [[noreturn]] void Fail(const std::string& path, const std::string& why) const {
        reader.Fail(path, why);
    }

    // An object id: any integer that fits 64 bits.
    std::int64_t Id(const std::string& path, const Json& value, const char* what) const {
        // The two messages separate wrong kinds from wrong sizes: 1.5 gives "expected ...", while
        // 9223372036854775808, one past the largest signed 64-bit value, is an integer but out of
        // range.
        const std::optional<std::int64_t> id = JsonFieldReader::Integer(value);
        if (!id) {
            Fail(path, value.is_number_integer() ? "out of range for a 64-bit integer"
                                                 : std::string("expected ") + what);
        }
        return *id;
    }

    // Fills one entry. The template is handled first, because the keys after it override what the
    // clone brought along. "parent" is only accepted as a key here; the Parent pass reads it once
    // all ids are known.
    void CreateObject(std::size_t index, const Json& value) {
        const std::string path = "/objects/" + std::to_string(index);
        if (!value.is_object()) {
            Fail(path, "expected an object");
        }
        static const char* kKeys[] = {"id",     "name",     "tag",       "layer",
                                      "active", "parent",   "position",  "rotation",
                                      "scale",  "template", "components"};
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (std::find_if(std::begin(kKeys), std::end(kKeys),
                             [&](const char* k) { return it.key() == k; }) == std::end(kKeys)) {
                Fail(path + "/" + it.key(), "unknown key");
            }
        }
        Entry& entry = entries[index];
        GameObject* object = nullptr;
        if (value.contains("template")) {
            const Json& t = value["template"];
            if (!t.is_string()) {
                Fail(path + "/template", "expected a template path");
            }
            std::shared_ptr<Prefab> prefab = LoadTemplate(path + "/template", t.get<std::string>());
            object = &EngineInternal::CloneInto(scene, prefab->root());
            // The template root's own flag is the default; an "active" key further down replaces
            // it.
            entry.active = prefab->root().activeSelf();
            // Shares ownership of the template for as long as this loader lives.
            templates.push_back(prefab);
        } else {
            // Built inactive: nothing runs before every field and reference is in place.
            object = &scene.CreateDetached("GameObject");
        }
        entry.object = object;

        if (value.contains("id")) {
            const std::int64_t key = Id(path + "/id", value["id"], "an integer");
            // emplace leaves an existing entry alone and returns false, which is how a duplicate
            // shows. For a template instance the id stands for the clone's root. Ids count per
            // file, so those inside a template cannot clash with these.
            if (!byId.emplace(key, object).second) {
                Fail(path + "/id", "duplicate id " + std::to_string(key));
            }
        }
        if (value.contains("name")) {
            if (!value["name"].is_string()) {
                Fail(path + "/name", "expected a string");
            }
            object->name = value["name"].get<std::string>();
        }
        if (value.contains("tag")) {
            if (!value["tag"].is_string()) {
                Fail(path + "/tag", "expected a string");
            }
            const std::string tag = value["tag"].get<std::string>();
            if (!context.settings.HasTag(tag)) {
                Fail(path + "/tag", "unknown tag \"" + tag + "\"");
            }
            // Goes through Retag, not a plain assignment to tagName, so that the scene's tag index
            // follows.
            scene.Retag(*object, tag);
        }
        if (value.contains("layer")) {
            const Json& layer = value["layer"];
            // A layer is given by name or by number. A negative answer from NameToLayer means the
            // name is unknown, and numbers must lie from 0 to kMaxLayers - 1.
            int layerIndex = -1;
            if (layer.is_string()) {
                layerIndex = context.settings.NameToLayer(layer.get<std::string>());
                if (layerIndex < 0) {
                    Fail(path + "/layer", "unknown layer \"" + layer.get<std::string>() + "\"");
                }
            } else if (layer.is_number_integer()) {
                layerIndex = reader.Get<int>(path + "/layer", layer,
                                             {.min = 0, .max = ProjectSettings::kMaxLayers - 1});
            } else {
                Fail(path + "/layer", "expected a layer name");
            }
            object->layerIndex = layerIndex;
        }
        if (value.contains("active")) {
            if (!value["active"].is_boolean()) {
                Fail(path + "/active", "expected true or false");
            }
            entry.active = value["active"].get<bool>();
        }
        Transform& t = object->transform();
        // All three are local values, and a missing key leaves the transform as it was: an
        // instance that gives only "position" keeps the rotation and scale of its template.
        if (value.contains("position")) {
            Vec3 p;
            ReadValue(path + "/position", FieldTypeOf<Vec3>(), &p, value["position"], {});
            t.SetLocalPosition(p);
        }
        if (value.contains("rotation")) {
            Quat q;
            ReadValue(path + "/rotation", FieldTypeOf<Quat>(), &q, value["rotation"], {});
            t.SetLocalRotation(q);
        }
        if (value.contains("scale")) {
            Vec3 s;
            ReadValue(path + "/scale", FieldTypeOf<Vec3>(), &s, value["scale"], {});
            t.SetLocalScale(s);
        }
        if (value.contains("components")) {
            const Json& components = value["components"];
            if (!components.is_array()) {
                Fail(path + "/components", "expected an array");
            }
            for (std::size_t j = 0; j < components.size(); ++j) {
                AddComponent(entry, path + "/components/" + std::to_string(j), components[j],
                             value.contains("template"));
            }
        }
        if (value.contains("template")) {
            // Template instances are checked with the components they brought along.
            for (const auto& c : object->components()) {
                // AddComponent has already listed the overridden ones. Adding only the rest avoids
                // validating a component again and keeps the more exact path for those the file
                // names.
                if (std::none_of(entry.components.begin(), entry.components.end(),
                                 [&](const auto& p) { return p.first == c.get(); })) {
                    entry.components.emplace_back(c.get(), path + "/template");
                }
            }
        }
    }

    // Gives a non-null template or fails at the place in the file that named it. Refuses is asked
    // first so the message can say why, instead of a plain "not found".
    std::shared_ptr<Prefab> LoadTemplate(const std::string& path, const std::string& name) {
        if (context.resources.Refuses(name)) {
            Fail(path, "template path \"" + name + "\" leaves the assets folder");
        }
        auto& loading = LoadingTemplates();
        // Must come before Load, since the template on the stack is still being built and asking
        // for it again would recurse.
        if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
            Fail(path, "template \"" + name + "\" contains itself");
        }
        std::shared_ptr<Prefab> prefab;
        try {
            prefab = context.resources.Load<Prefab>(name);
        } catch (const SceneLoadError& e) {
            // An error inside the template is raised again under this path, so a message from a
            // nested template also tells which object pulled it in.
            Fail(path, e.what());
        }
        if (prefab == nullptr) {
            Fail(path, "template \"" + name + "\" not found");
        }
        return prefab;
    }

    // Without a template, each item makes a new component, so two items of one type give two
    // components. In a template instance an item first looks for a component of its type and
    // overrides that; if there is none, it adds one.
    void AddComponent(Entry& entry, const std::string& path, const Json& value,
                      bool isTemplateInstance) {
        if (!value.is_object()) {
            Fail(path, "expected an object");
        }
        if (!value.contains("type") || !value["type"].is_string()) {
            Fail(path + "/type", "expected a component type name");
        }
        const std::string typeName = value["type"].get<std::string>();
        Component* component = nullptr;
        if (isTemplateInstance) {
            // Overrides the template's first component of that type.
            for (const auto& c : entry.object->components()) {
                if (c->TypeName() == typeName) {
                    component = c.get();
                    break;
                }
            }
        }
        if (component == nullptr) {
            std::unique_ptr<Component> created = context.registry.Create(typeName);
            if (created == nullptr) {
                Fail(path + "/type", "unknown component type \"" + typeName + "\"");
            }
            component = &entry.object->AddComponent(std::move(created));
        }
        // Listed before its fields are read, but validated only after references are resolved, so
        // Validate sees the final values.
        entry.components.emplace_back(component, path);

        // Reflect lists the component's fields with name, type, address and attributes, and the
        // JSON keys are matched against those names. Fields the file does not mention keep their
        // value, whether the template's or the default.
        FieldCollector fields;
        component->Reflect(fields);
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") {
                continue;
            }
            // "type" and "enabled" are taken before the search through the slots, so a reflected
            // field with either name could not be set from a file.
            if (key == "enabled") {
                if (!it->is_boolean()) {
                    Fail(path + "/enabled", "expected true or false");
                }
                component->enabledSelf = it->get<bool>();
                continue;
            }
            auto slot = std::find_if(fields.slots.begin(), fields.slots.end(),
                                     [&](const FieldSlot& s) { return key == s.name; });
            if (slot == fields.slots.end()) {
                Fail(path + "/" + key, "unknown field of " + typeName);
            }
            ReadValue(path + "/" + key, *slot->type, slot->field, *it, slot->attrs);
        }
    }

    void ReadValue(const std::string& path, const FieldType& type, void* field, const Json& value,
                   const FieldAttrs& attrs) {
        reader.Read(path, type, field, value, attrs);
    }

    // A missing or null "parent" leaves the object where it is. As this runs after all objects
    // exist, a child may stand before its parent in the file.
    void Parent(std::size_t index, const Json& value) {
        if (!value.contains("parent") || value["parent"].is_null()) {
            return;
        }
        const std::string path = "/objects/" + std::to_string(index) + "/parent";
        const std::int64_t id = Id(path, value["parent"], "an object id");
        auto it = byId.find(id);
        if (it == byId.end()) {
            Fail(path, "no object with id " + std::to_string(id));
        }
        Transform& child = entries[index].object->transform();
        Transform& parent = it->second->transform();
        // Links are checked one by one as they are made. If object 1 names 2 as parent and 2 names
        // 1, the first link succeeds; at the second, object 1 is already a child of 2, so it
        // fails.
        if (&parent == &child || parent.IsChildOf(child)) {
            Fail(path, "parenting under " + std::to_string(id) + " makes a cycle");
        }
        child.SetParent(&parent, false);
    }

    // Finds the target of one noted reference: a number is an id in this file, anything else names
    // a template.
    void ResolveRef(const PendingRef& ref) {
        Object* target = nullptr;
        if (ref.value.is_number_integer()) {
            const std::int64_t id = Id(ref.path, ref.value, "an object id");
            auto it = byId.find(id);
            if (it == byId.end()) {
                Fail(ref.path, "no object with id " + std::to_string(id));
            }
            target = it->second;
        } else {
            const Json& t = ref.value["template"];
            if (!t.is_string()) {
                Fail(ref.path + "/template", "expected a template path");
            }
            std::shared_ptr<Prefab> prefab =
                LoadTemplate(ref.path + "/template", t.get<std::string>());
            templates.push_back(prefab);
            // The reference points at the template's own root, which lives in the Prefab's store,
            // not at a clone in this scene.
            target = &prefab->root();
        }
        // The target is always passed as an object; setRef returns false when that object lacks
        // the component the field asks for.
        if (!ref.type->setRef(ref.field, target)) {
            Fail(ref.path, "the object has no " + std::string(ref.type->typeName) + " component");
        }
    }

    Scene& scene;
    std::string file;
    const SceneLoadContext& context;
    std::vector<Entry> entries;
    std::unordered_map<std::int64_t, GameObject*> byId;
    std::vector<PendingRef> refs;
    std::vector<std::shared_ptr<Prefab>> templates;
    // Declared after `file` because members are initialised in order of declaration and the reader
    // is built from `file`.
    JsonFieldReader reader;
};

// Adds a file's objects to the scene as a whole or not at all: on any exception the new ones are
// freed and the exception goes on to the caller.
void SceneFile::LoadInto(Scene& scene, const std::string& fileName, const std::string& text,
                         const SceneLoadContext& context) {
    // The old count marks where the new objects start. With 10 objects before and 3 added, a
    // failure unlinks indexes 10 to 12 and cuts the list back to 10. That range also covers
    // objects cloned below a template's root, which have no Entry.
    const std::size_t before = scene.objectList.size();
    try {
        SceneFileLoader loader(scene, fileName, context);
        loader.Load(text);
    } catch (...) {
        // Drop everything this file added; objects added by it sit at the end of the list.
        // Unlink them all first, so no transform points at a freed parent.
        for (std::size_t i = before; i < scene.objectList.size(); ++i) {
            scene.objectList[i]->transform().DetachFromParent();
            // The tag index holds raw pointers, so each object must leave it before resize frees
            // the object.
            scene.Unindex(*scene.objectList[i]);
        }
        scene.objectList.resize(before);
        throw;
    }
}

// `path` also serves as the file name in error messages.
void SceneFile::LoadFile(Scene& scene, const std::string& path, const SceneLoadContext& context) {
    const auto text = context.resources.LoadText(path);
    if (!text) {
        throw SceneLoadError(path + ": scene file not found");
    }
    LoadInto(scene, path, *text, context);
}

// A missing file gives nullptr, which LoadTemplate reports as "not found", while a file with bad
// content throws SceneLoadError.
std::shared_ptr<Prefab> SceneFile::LoadPrefab(const std::string& path,
                                              const SceneLoadContext& context) {
    const auto text = context.resources.LoadText(path);
    if (!text) {
        return nullptr;
    }
    std::string fileName = path;
    // The name is only for messages: "enemies/orc" is reported as "enemies/orc.json". The size
    // test comes first because size() - 5 is unsigned and would wrap for a shorter path.
    if (fileName.size() < 5 || fileName.substr(fileName.size() - 5) != ".json") {
        fileName += ".json";
    }
    auto prefab = std::make_shared<Prefab>();
    // The template's objects live in a Scene of their own without an engine, so they never run.
    prefab->store = std::make_unique<Scene>(path, nullptr);
    auto& loading = LoadingTemplates();
    // Pushed before LoadInto, so that templates nested in this file find it on the stack.
    loading.push_back(path);
    try {
        LoadInto(*prefab->store, fileName, *text, context);
    } catch (...) {
        // Popped on failure too; a path left behind would make later loads of this template fail
        // as containing itself.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    const auto roots = prefab->store->RootObjects();
    // Counted after parenting, so a file may list many objects as long as all but one have a
    // parent. An empty "objects" array fails as well, with a count of 0.
    if (roots.size() != 1) {
        throw SceneLoadError(fileName +
                             ": /objects: a template holds exactly one root object, not " +
                             std::to_string(roots.size()));
    }
    prefab->rootObject = roots.front();
    return prefab;
}

// Defined here, where Scene is a complete type, as destroying the owned `store` needs.
Prefab::Prefab() = default;
Prefab::~Prefab() = default;

}  // namespace engine
