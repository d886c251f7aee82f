#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"

// Sections, in order: collecting subtrees for activation; construction and teardown, the
// current engine; scenes (LoadScene, LoadSceneNow, SwapScene, UnloadScene); pausing by
// reason; the frame (Step) with its phase hooks, exception reports, starts and frame steps;
// the run lists of enabled components (Join, Leave, Compact, DropScene); enabling, disabling
// and activation cascades (ActivateFrom); cloning and instantiating; destruction, timed and at
// the end of the frame; the calls EngineInternal forwards.

#include <algorithm>
#include <cassert>
#include <chrono>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/CloneRecycler.h"
#include "platform/core/FieldCopy.h"
#include "platform/core/JobSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {

// Timed work counts as due within a microsecond: delays are given in float seconds, the
// clock sums float frame times in double, and 50 frames of 0.02 s must make 1 s.
constexpr double kDueSlack = 1e-6;

// Names the engine that was last built, stepped or began its destruction; null once a destructor
// has finished.
Engine* currentEngine = nullptr;

// Adds the time since the last mark to one section of the frame's timings.
class SectionClock {
  public:
    explicit SectionClock(FrameTimings& timings) : out(timings) {}
    // Charges all the time since the previous mark to this section, so a stretch that Step leaves
    // unmarked would count towards the next one.
    void Mark(FrameTimings::Section section) {
        const auto now = std::chrono::steady_clock::now();
        out.seconds[section] += std::chrono::duration<float>(now - last).count();
        last = now;
    }

  private:
    FrameTimings& out;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

// Parents come before their children, an order that ProcessDestroyQueue walks backwards to reach
// children first.
void CollectSubtree(GameObject& node, std::vector<GameObject*>& out) {
    out.push_back(&node);
    for (Transform* child : node.transform().children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

// `node` whatever its own flag, then the descendants whose own flag is on: the objects whose
// hierarchy flag follows node's.
void CollectFollowing(GameObject& node, std::vector<GameObject*>& out) {
    out.push_back(&node);
    for (Transform* child : node.transform().children()) {
        if (child->gameObject().activeSelf()) {
            CollectFollowing(child->gameObject(), out);
        }
    }
}

// Unlike in CollectFollowing, the first node's own flag counts: a root that is switched off adds
// nothing, and its components are created only on a later activation.
void CollectActiveSubtree(GameObject& node, std::vector<GameObject*>& out) {
    if (!node.activeSelf()) {
        return;
    }
    out.push_back(&node);
    for (Transform* child : node.transform().children()) {
        CollectActiveSubtree(child->gameObject(), out);
    }
}

}  // namespace

Engine::Engine(EngineConfig config)
    : rng(config.seed),
      assets(config.assetsRoot),
      jobSystem(std::make_unique<JobSystem>(config.threads)),
      current(std::make_unique<Scene>("", this)) {
    currentEngine = this;
    current->live = true;
    // Room for a horde dying at once (each body is removed some seconds after death).
    timedDestroys.reserve(kTimedDestroyRoom);
    recycler = std::make_unique<CloneRecycler>();
    project.Load(assets);
    recycling = project.recycleClones();
    assets.RegisterLoader<TextAsset>(
        [](Resources& r, const std::string& path) -> std::shared_ptr<TextAsset> {
            auto text = r.LoadText(path);
            if (!text) {
                return nullptr;
            }
            auto asset = std::make_shared<TextAsset>();
            asset->text = std::move(*text);
            return asset;
        });
    assets.RegisterLoader<Prefab>([this](Resources& r, const std::string& path) {
        return SceneFile::LoadPrefab(path, SceneLoadContext{r, registry, project});
    });
}

Engine::~Engine() {
    currentEngine = this;
    UnloadScene(*current);
    recycler.reset();
    current.reset();
    hooks.clear();
    // Newest first, each freed in place: an extension's destructor may still look up the
    // others (FindExtension gives nullptr for those already gone).
    for (std::size_t i = extensions.size(); i-- > 0;) {
        extensions[i].extension.reset();
    }
    extensions.clear();
    assets.ClearCache();
    currentEngine = nullptr;
}

Engine* Engine::Current() {
    return currentEngine;
}

// Only notes the name, which Step picks up after its passes; a second request in the same frame
// replaces the first.
void Engine::LoadScene(const std::string& name) {
    pendingScene = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    // The stack also holds entries while activation hooks run outside a frame, for example during
    // the first activation of a scene.
    if (inFrame || !activationStack.empty()) {
        // Freeing the scene under the components that are running would pull objects out
        // from under them; inside a frame a scene change waits for its end.
        throw std::logic_error("LoadSceneNow(\"" + name + "\") inside a frame: use LoadScene");
    }
    // The next scene is built in full before the old one is unloaded, so a builder or file that
    // throws leaves the current scene in place.
    auto next = std::make_unique<Scene>(name, this);
    if (const SceneRegistry::Builder* builder = sceneRegistry.FindBuilder(name)) {
        (*builder)(*next);
    } else {
        SceneFile::LoadFile(*next, SceneRegistry::FilePath(name),
                            SceneLoadContext{assets, registry, project});
    }
    SwapScene(std::move(next));
}

// The old scene gets its last hooks before it is replaced. The new one is made current and live
// before its objects are activated, so their OnCreate already finds it in place.
void Engine::SwapScene(std::unique_ptr<Scene> next) {
    UnloadScene(*current);
    current = std::move(next);
    current->owner = this;
    current->live = true;
    if (Trace::Enabled()) {
        Trace::Emit(TraceRecord{"scene"}.Add("name", current->name()));
    }
    Log::Info("Scene loaded: " + current->name());
    const std::size_t base = activationStack.size();
    for (GameObject* root : current->RootObjects()) {
        CollectActiveSubtree(*root, activationStack);
    }
    ActivateFrom(base, true);
}

void Engine::UnloadScene(Scene& scene) {
    // Parked clones are the scene's too (already disabled and destroyed).
    recycler->Clear();
    // Every object is disabled, then destroyed, exactly once; then freed.
    std::vector<GameObject*> nodes;
    for (GameObject* root : scene.RootObjects()) {
        CollectSubtree(*root, nodes);
    }
    for (GameObject* node : nodes) {
        node->MarkDestroying();
        node->activeInTree = false;
    }
    for (GameObject* node : nodes) {
        for (std::size_t i = 0; i < node->componentList.size(); ++i) {
            DisableComponent(*node->componentList[i]);
        }
    }
    for (GameObject* node : nodes) {
        for (std::size_t i = 0; i < node->componentList.size(); ++i) {
            Component& c = *node->componentList[i];
            if (c.created && !c.destroyedCalled) {
                c.destroyedCalled = true;
                SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
            }
        }
    }
    scene.live = false;
    DropScene(frameList, &Component::frameIndex, scene);
    DropScene(lateList, &Component::lateIndex, scene);
    scene.tagIndex.clear();
    scene.objectList.clear();
}

// Reasons are held side by side: with "menu" and "dialog" both set, lifting "menu" leaves "dialog"
// in force. Setting a reason already held, or lifting one that is not, returns early, so the list
// has no duplicates and the trace shows only changes.
void Engine::SetPauseReason(std::string_view reason, bool paused) {
    const auto it = std::find(pauseReasons.begin(), pauseReasons.end(), reason);
    if (paused == (it != pauseReasons.end())) {
        return;
    }
    if (paused) {
        pauseReasons.emplace_back(reason);
    } else {
        pauseReasons.erase(it);
    }
    if (Trace::Enabled()) {
        Trace::Emit(TraceRecord{"pause"}.Add("paused", paused).Add("reason", std::string(reason)));
    }
}

bool Engine::IsPausedFor(std::string_view reason) const {
    return std::find(pauseReasons.begin(), pauseReasons.end(), reason) != pauseReasons.end();
}

void Engine::Step(float deltaSeconds) {
    currentEngine = this;
    const float dt = std::clamp(deltaSeconds, 0.0f, clock.maximumDeltaTime);
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = IsPaused() ? 0.0f : dt * clock.timeScale;
    clock.timeAsDouble += clock.deltaTime;
    clock.unscaledTimeAsDouble += dt;
    clock.time = static_cast<float>(clock.timeAsDouble);
    clock.unscaledTime = static_cast<float>(clock.unscaledTimeAsDouble);
    inFrame = true;
    FrameTimings timings;
    SectionClock section(timings);

    RunHooks(FramePhase::Input);
    section.Mark(FrameTimings::Input);

    const float frameDelta = clock.deltaTime;
    fixedAccumulator += frameDelta;
    int steps = 0;
    constexpr int kMaxFixedStepsPerFrame = 8;
    while (fixedAccumulator >= clock.fixedDeltaTime * (1.0f - 1e-4f)) {
        clock.deltaTime = clock.fixedDeltaTime;
        RunHooks(FramePhase::FixedStep);
        fixedAccumulator -= clock.fixedDeltaTime;
        if (++steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator = 0.0f;
            break;
        }
    }
    clock.deltaTime = frameDelta;
    section.Mark(FrameTimings::FixedStep);

    RunStarts();
    RunFrameStep(false);
    RunHooks(FramePhase::Settle);
    section.Mark(FrameTimings::Behaviour);
    RunHooks(FramePhase::Animate);
    section.Mark(FrameTimings::Animate);
    RunHooks(FramePhase::Tween);
    section.Mark(FrameTimings::Tween);
    RunFrameStep(true);
    section.Mark(FrameTimings::LateFrame);
    ProcessTimedDestroys();
    ProcessDestroyQueue();
    section.Mark(FrameTimings::Destruction);
    RunHooks(FramePhase::Render);
    section.Mark(FrameTimings::Render);
    lastTimings = timings;
    // The frame's components are done: the requested scene replaces the current one between
    // frames.
    inFrame = false;

    if (!pendingScene.empty()) {
        const std::string name = std::move(pendingScene);
        pendingScene.clear();
        try {
            LoadSceneNow(name);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    ++clock.frameCount;
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId++;
    // Each hook has its own allocation, so the one running stays in place when a hook it adds
    // makes the vector grow.
    hooks.push_back(std::make_unique<Hook>(Hook{id, phase, std::move(hook)}));
    return id;
}

void Engine::RemoveHook(int id) {
    if (hookDepth > 0) {
        // The hook may be the one running: it goes after the pass.
        for (const auto& h : hooks) {
            if (h->id == id) {
                // RunHooks checks this flag, so a removed hook whose turn has not come yet is
                // already skipped in the current pass.
                h->removed = true;
                hooksRemoved = true;
            }
        }
        return;
    }
    std::erase_if(hooks, [id](const std::unique_ptr<Hook>& h) { return h->id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    ++hookDepth;
    // By index: a hook may add hooks (they run in this pass if of this phase) or remove them.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        Hook& hook = *hooks[i];
        if (hook.phase == phase && !hook.removed) {
            hook.fn();
        }
    }
    // Passes can nest, and erasing in an inner one would shift the indexes of the outer loop, so
    // only the outermost erases.
    if (--hookDepth == 0 && hooksRemoved) {
        hooksRemoved = false;
        std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    }
}

// Must be called from inside a catch handler: the bare throw raises the current exception again to
// read its text, and with none in flight it would end the program. An exception not derived from
// std::exception is reported without a text of its own.
void Engine::ReportException(Component& component, const char* step) {
    std::string text = "Exception in " + std::string(step) + " of " + component.gameObject().name +
                       " (" + std::string(component.TypeName()) + ")";
    try {
        throw;
    } catch (const std::exception& e) {
        text += ": ";
        text += e.what();
    } catch (...) {
    }
    Log::Error(text);
    if (exceptionReporter) {
        exceptionReporter(text);
    }
}

void Engine::SetExceptionReporter(std::function<void(const std::string&)> reporter) {
    exceptionReporter = std::move(reporter);
}

void Engine::RunStarts() {
    // Starts asked for by an OnStart go to the emptied list; both keep their room.
    while (!pendingStart.empty()) {
        std::vector<Ref<Component>>& batch = startBatch;
        batch.swap(pendingStart);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            // Checked at each turn, since an earlier OnStart may have disabled or destroyed this
            // one. A component switched off and on before its start is queued twice, and the
            // second entry stops at started. One that is off now is queued again by its next
            // EnableComponent.
            if (c == nullptr || c->started || !c->running || c->IsDestroying()) {
                continue;
            }
            c->started = true;
            SafeCall(*c, "OnStart", [c] { c->OnStart(); });
        }
        batch.clear();
    }
}

void Engine::RunFrameStep(bool late) {
    ++iterating;
    RunList& list = late ? lateList : frameList;
    // Components that start running during the pass wait for the next frame.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // A null is the hole left by a component that stopped running, perhaps earlier in this
        // very pass.
        if (c == nullptr || !c->started || c->IsDestroying()) {
            continue;
        }
        if (late) {
            SafeCall(*c, "OnLateFrame", [c] { c->OnLateFrame(); });
        } else {
            SafeCall(*c, "OnFrame", [c] { c->OnFrame(); });
        }
    }
    --iterating;
    // Compact moves entries, so it waits until no pass is walking the lists.
    if (iterating == 0) {
        Compact(frameList, &Component::frameIndex);
        Compact(lateList, &Component::lateIndex);
    }
}

// The slot remembers the position so that Leave finds the entry without a search. The member
// pointer lets the same code serve frameIndex and lateIndex.
void Engine::Join(RunList& list, int Component::*slot, Component& c) {
    c.*slot = static_cast<int>(list.items.size());
    list.items.push_back(&c);
}

// Puts a null in place of the entry instead of erasing it, because a pass may be walking the list
// by index. A component that never joined has slot -1 and fails the check, so the call changes
// nothing in the list.
void Engine::Leave(RunList& list, int Component::*slot, Component& c) {
    const int index = c.*slot;
    if (index >= 0 && static_cast<std::size_t>(index) < list.items.size() &&
        list.items[static_cast<std::size_t>(index)] == &c) {
        list.items[static_cast<std::size_t>(index)] = nullptr;
        list.holes = true;
    }
    c.*slot = -1;
}

// Moves the entries down in their order and updates their slots: [A, null, B] becomes [A, B], and
// B's slot goes from 2 to 1.
void Engine::Compact(RunList& list, int Component::*slot) {
    if (!list.holes) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        if (Component* c = list.items[i]) {
            list.items[out] = c;
            c->*slot = static_cast<int>(out);
            ++out;
        }
    }
    list.items.resize(out);
    list.holes = false;
}

// Takes out a scene's entries together with all holes, then renumbers what is left. The slots of
// dropped components are reset first, while their pointers are still in the list.
void Engine::DropScene(RunList& list, int Component::*slot, const Scene& scene) {
    for (Component* c : list.items) {
        if (c != nullptr && &c->gameObject().scene() == &scene) {
            c->*slot = -1;
        }
    }
    std::erase_if(list.items, [&scene](Component* c) {
        return c == nullptr || &c->gameObject().scene() == &scene;
    });
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        list.items[i]->*slot = static_cast<int>(i);
    }
    list.holes = false;
}

// A component runs only when it is created, enabled, not being destroyed and on an active object.
// A call for one already running returns at once, so it cannot join a list or raise
// contactListeners twice.
void Engine::EnableComponent(Component& c) {
    if (c.running || !c.created || !c.enabledSelf || c.IsDestroying() || !c.owner->activeInTree) {
        return;
    }
    // The flag and the lists are settled before OnEnable, so a hook that disables its own
    // component leaves DisableComponent a complete state to undo.
    c.running = true;
    const unsigned frameHooks = c.FrameHooks();
    c.contactHooks = (frameHooks & Component::kContactHooks) != 0;
    if (c.contactHooks) {
        ++c.owner->contactListeners;
    }
    if ((frameHooks & Component::kOnFrameHook) != 0) {
        Join(frameList, &Component::frameIndex, c);
    }
    if ((frameHooks & Component::kOnLateFrameHook) != 0) {
        Join(lateList, &Component::lateIndex, c);
    }
    // Only a component that has never started is queued, so switching it off and on later does not
    // repeat OnStart.
    if (!c.started) {
        pendingStart.emplace_back(&c);
    }
    SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
    if (!c.running) {
        return;
    }
    // Cleared before OnDisable runs, so a nested call for the same component returns at once.
    c.running = false;
    // Uses the value stored when the component was enabled, so each decrement matches an
    // increment.
    if (c.contactHooks) {
        --c.owner->contactListeners;
    }
    // The holes are compacted after the next frame step: compacting here would walk the
    // whole list on every deactivation (pooled bullets by the hundred).
    Leave(frameList, &Component::frameIndex, c);
    Leave(lateList, &Component::lateIndex, c);
    SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::ApplyActivation(GameObject& root, bool active) {
    // Marks where this cascade's entries begin: called from a hook while the stack holds 5
    // entries, it works from index 5 up and cuts the stack back to 5.
    const std::size_t base = activationStack.size();
    CollectFollowing(root, activationStack);
    ActivateFrom(base, active);
}

// Objects are never freed while components run (destruction waits for the end of the frame
// and LoadSceneNow refuses to run inside one), so the stack's pointers stay good; it is read
// by index since cascades started from inside these hooks push onto it.
void Engine::ActivateFrom(std::size_t base, bool active) {
    // Fixed before any hook runs. A nested cascade pushes above this point and removes its own
    // entries again, so the range from base to end stays whole.
    const std::size_t end = activationStack.size();
    // The whole range gets its flag before the first hook, so hooks see the subtree in its new
    // state.
    for (std::size_t n = base; n < end; ++n) {
        activationStack[n]->activeInTree = active;
    }
    if (!active) {
        for (std::size_t n = base; n < end; ++n) {
            GameObject* node = activationStack[n];
            // An earlier OnDisable may have switched this object on again; its components are then
            // left running.
            if (node->activeInTree) {
                continue;
            }
            for (std::size_t i = 0; i < node->componentList.size(); ++i) {
                DisableComponent(*node->componentList[i]);
            }
        }
        activationStack.resize(base);
        return;
    }
    // Every component is created before any is enabled.
    for (std::size_t n = base; n < end; ++n) {
        GameObject* node = activationStack[n];
        for (std::size_t i = 0; i < node->componentList.size(); ++i) {
            Component& c = *node->componentList[i];
            // An earlier OnCreate may have deactivated the object; its remaining components are
            // then created on its next activation.
            if (!c.created && !c.IsDestroying() && node->activeInTree) {
                c.created = true;
                SafeCall(c, "OnCreate", [&c] { c.OnCreate(); });
            }
        }
    }
    for (std::size_t n = base; n < end; ++n) {
        GameObject* node = activationStack[n];
        for (std::size_t i = 0; i < node->componentList.size(); ++i) {
            EnableComponent(*node->componentList[i]);
        }
    }
    activationStack.resize(base);
}

void Engine::OnEnabledChanged(Component& c) {
    if (c.enabledSelf) {
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

// On an inactive object the component waits for ActivateFrom to create it. On an active one it is
// created and enabled at once, and EnableComponent still refuses it if its OnCreate has switched
// it off.
void Engine::OnComponentAdded(Component& c) {
    if (!c.owner->activeInTree || c.created) {
        return;
    }
    c.created = true;
    SafeCall(c, "OnCreate", [&c] { c.OnCreate(); });
    EnableComponent(c);
}

// Works in two passes: first the objects and components are made, with each original's copy noted
// in remap, then the fields are copied. The fields need the complete map, because a component may
// refer to something later in the tree. References within the copied tree go to the copies; others
// keep their target.
GameObject& Engine::CloneInto(Scene& target, const GameObject& original) {
    std::unordered_map<const Object*, Object*> remap;
    std::vector<std::pair<const Component*, Component*>> pairs;

    // A lambda cannot name itself, so it is handed to itself as self for the recursion.
    auto copyNode = [&](auto&& self, const GameObject& src, GameObject* parent) -> GameObject& {
        GameObject& dst = target.CreateDetached(src.name);
        target.Retag(dst, src.tagName);
        dst.layerIndex = src.layerIndex;
        if (parent != nullptr) {
            dst.transform().SetParent(&parent->transform(), false);
            dst.activeFlag = src.activeFlag;
            dst.transform().SetLocalPosition(src.transform().localPosition());
            dst.transform().SetLocalRotation(src.transform().localRotation());
            dst.transform().SetLocalScale(src.transform().localScale());
        } else {
            // The copied root has no parent yet, so it takes the original's world placement: local
            // (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) becomes (6, 0, 0).
            dst.transform().SetLocalPosition(src.transform().position());
            dst.transform().SetLocalRotation(src.transform().rotation());
            dst.transform().SetLocalScale(src.transform().lossyScale());
        }
        remap[&src] = &dst;
        for (const auto& component : src.components()) {
            // A component being destroyed gets no copy, so it has no entry in remap and references
            // to it stay with the original.
            if (component->IsDestroying()) {
                continue;
            }
            std::unique_ptr<Component> copy = component->NewOfSameType();
            copy->enabledSelf = component->enabledSelf;
            Component& added = dst.AddComponent(std::move(copy));
            remap[component.get()] = &added;
            pairs.emplace_back(component.get(), &added);
        }
        for (Transform* child : src.transform().children()) {
            self(self, child->gameObject(), &dst);
        }
        return dst;
    };
    GameObject& root = copyNode(copyNode, original, nullptr);

    const auto remapFn = [&remap](Object* referenced) -> Object* {
        auto it = remap.find(referenced);
        return it == remap.end() ? referenced : it->second;
    };
    for (const auto& [src, dst] : pairs) {
        CopyFields(*const_cast<Component*>(src), *dst, remapFn);
    }
    return root;
}

GameObject& Engine::CopyOf(const GameObject& original) {
    if (!recycling) {
        return CloneInto(*current, original);
    }
    GameObject* renewed = recycler->TakeUp(*current, original);
    GameObject& copy = renewed != nullptr ? *renewed : CloneInto(*current, original);
    recycler->MarkClone(copy, original);
    return copy;
}

void Engine::SetCloneRecycling(bool on) {
    recycling = on;
    if (!on) {
        recycler->Clear();
    }
}

void Engine::WarmClones(const GameObject& original, int count) {
    if (!recycling || original.scene().IsLive()) {
        return;
    }
    if (inFrame || !activationStack.empty() || !destroyObjects.empty() ||
        !destroyComponents.empty()) {
        recycler->Warm(*current, original, count);  // parked unrun
        return;
    }
    // The copies are activated together (OnCreate, OnEnable), then destroyed together, so
    // what their components grow when they start (an animator's lists, a body's parts) has
    // its room when they are renewed, and so do the engine's lists of that many at once.
    std::vector<Ref<GameObject>> copies;
    copies.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int n = 0; n < count; ++n) {
        GameObject& copy = CloneInto(*current, original);
        recycler->MarkClone(copy, original);
        copy.SetActive(true);
        copies.emplace_back(copy);
    }
    for (const Ref<GameObject>& copy : copies) {
        if (GameObject* object = copy.Get()) {
            Destroy(*object);
        }
    }
    ProcessDestroyQueue();
}

int Engine::ParkedClones(const GameObject& original) const {
    return recycler->ParkedCount(original);
}

std::uint64_t Engine::RenewedClones() const {
    return recycler->RenewedCount();
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = CopyOf(original);
    if (parent != nullptr) {
        copy.transform().SetParent(parent, false);
        copy.transform().SetLocalPosition(original.transform().localPosition());
        copy.transform().SetLocalRotation(original.transform().localRotation());
        copy.transform().SetLocalScale(original.transform().localScale());
    }
    copy.SetActive(original.activeSelf());
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                Transform* parent) {
    GameObject& copy = CopyOf(original);
    if (parent != nullptr) {
        copy.transform().SetParent(parent, true);
    }
    copy.transform().SetPositionAndRotation(position, rotation);
    copy.SetActive(original.activeSelf());
    return copy;
}

void Engine::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The object is not marked yet and goes on running until the time comes. The due time is
        // on the scaled clock, so a pause puts it off.
        PushTimedDestroy({clock.timeAsDouble + delaySeconds, 0, Ref<GameObject>(object), {}});
        return;
    }
    if (object.IsDestroying()) {
        return;
    }
    // The subtree is walked on the kept stack of the destruction pass (empty between passes),
    // so a destroy allocates nothing once it has grown.
    const std::size_t base = destroyNodes.size();
    CollectSubtree(object, destroyNodes);
    // The whole subtree is marked, but only its top object is queued; ProcessDestroyQueue collects
    // the subtree afresh, with any children added in between.
    for (std::size_t i = base; i < destroyNodes.size(); ++i) {
        destroyNodes[i]->MarkDestroying();
    }
    destroyNodes.resize(base);
    destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        PushTimedDestroy({clock.timeAsDouble + delaySeconds, 0, {}, Ref<Component>(component)});
        return;
    }
    if (component.IsDestroying()) {
        return;
    }
    // From here on the starts and frame passes skip the component, while its OnDisable and
    // OnDestroy wait for ProcessDestroyQueue.
    component.MarkDestroying();
    destroyComponents.emplace_back(component);
}

namespace {

// Heap order for timed destroys: the earliest due (then the earliest asked for) on top.
template <class T>
bool DueLater(const T& a, const T& b) {
    // The standard heap keeps the greatest element in front, so "later" has to rank lower: of 2.0
    // and 1.5, the 1.5 comes to the front.
    return a.dueTime != b.dueTime ? a.dueTime > b.dueTime : a.order > b.order;
}

}  // namespace

void Engine::PushTimedDestroy(TimedDestroy request) {
    // Replaces the 0 given by the callers; the running number puts requests with equal due times
    // in the order they were made.
    request.order = timedDestroyCount++;
    timedDestroys.push_back(std::move(request));
    std::push_heap(timedDestroys.begin(), timedDestroys.end(), DueLater<TimedDestroy>);
}

void Engine::ProcessTimedDestroys() {
    while (!timedDestroys.empty() &&
           timedDestroys.front().dueTime <= clock.timeAsDouble + kDueSlack) {
        std::pop_heap(timedDestroys.begin(), timedDestroys.end(), DueLater<TimedDestroy>);
        const TimedDestroy due = std::move(timedDestroys.back());
        timedDestroys.pop_back();
        // A target that has gone in the meantime gives null from both references, and the request
        // is simply dropped.
        if (GameObject* object = due.object.Get()) {
            Destroy(*object);
        } else if (Component* component = due.component.Get()) {
            Destroy(*component);
        }
    }
}

void Engine::ProcessDestroyQueue() {
    // Every list here is the engine's own and keeps its room, so the removal of the bodies
    // the game leaves (dead zombies by the hundred) allocates nothing once they have grown.
    std::vector<Ref<GameObject>>& objects = batchObjects;
    std::vector<Ref<Component>>& components = batchComponents;
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        objects.swap(destroyObjects);
        components.swap(destroyComponents);

        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (c == nullptr) {
                continue;
            }
            DisableComponent(*c);
            if (c->created && !c->destroyedCalled) {
                c->destroyedCalled = true;
                SafeCall(*c, "OnDestroy", [c] { c->OnDestroy(); });
            }
            c->gameObject().EraseComponent(c);
        }

        // Each object once, even when an ancestor is in the batch too.
        std::vector<GameObject*>& nodes = destroyNodes;
        nodes.clear();
        for (const Ref<GameObject>& ref : objects) {
            GameObject* root = ref.Get();
            if (root == nullptr || root->collectedForDestroy) {
                continue;
            }
            const std::size_t first = nodes.size();
            CollectSubtree(*root, nodes);
            const std::size_t subtree = nodes.size() - first;
            std::size_t kept = first;
            for (std::size_t i = first; i < nodes.size(); ++i) {
                if (!nodes[i]->collectedForDestroy) {
                    nodes[i]->collectedForDestroy = true;
                    nodes[kept++] = nodes[i];
                }
            }
            nodes.resize(kept);
            // A whole clone of a template goes to the recycler instead of being freed: the
            // same lifecycle below, then parked where the free would come.
            if (recycling && kept - first == subtree && recycler->Accepts(*root)) {
                for (std::size_t i = first; i < kept; ++i) {
                    nodes[i]->parking = GameObject::kParkingNode;
                }
                root->parking = GameObject::kParkingRoot;
            }
        }
        std::vector<Ref<GameObject>>& refs = destroyRefs;
        refs.assign(nodes.begin(), nodes.end());
        nodes.clear();
        for (const Ref<GameObject>& ref : refs) {
            ref->activeInTree = false;
        }
        for (const Ref<GameObject>& ref : refs) {
            if (GameObject* node = ref.Get()) {
                for (std::size_t i = 0; i < node->componentList.size(); ++i) {
                    DisableComponent(*node->componentList[i]);
                }
            }
        }
        for (const Ref<GameObject>& ref : refs) {
            if (GameObject* node = ref.Get()) {
                for (std::size_t i = 0; i < node->componentList.size(); ++i) {
                    Component& c = *node->componentList[i];
                    if (c.created && !c.destroyedCalled) {
                        c.destroyedCalled = true;
                        SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
                    }
                }
            }
        }
        // Children first, so a parent outlives the detaching of its children.
        for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
            if (GameObject* node = it->Get()) {
                if (node->parking != 0) {
                    recycler->TakeOut(*node);
                } else {
                    node->scene().Remove(*node);
                }
            }
        }
        refs.clear();
        objects.clear();
        components.clear();
    }
}

}  // namespace engine

namespace engine {

void EngineInternal::ApplyActivation(Engine& engine, GameObject& root, bool active) {
    engine.ApplyActivation(root, active);
}

// The way in from Component::SetEnabledFlag, which has already stored the new value, so the engine
// only has to read it.
void EngineInternal::OnEnabledChanged(Engine& engine, Component& component) {
    engine.OnEnabledChanged(component);
}

void EngineInternal::OnComponentAdded(Engine& engine, Component& component) {
    engine.OnComponentAdded(component);
}

// Takes the scene from the caller, whereas Instantiate copies into the engine's current one.
GameObject& EngineInternal::CloneInto(Scene& target, const GameObject& original) {
    return Engine::CloneInto(target, original);
}

}  // namespace engine
