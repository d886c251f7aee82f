#pragma once
// The running engine: the current scene, the frame loop in its fixed order, deferred
// destruction, cloning, scene replacement, and the modules (physics, tweens, ...) attached
// to it. One Engine runs at a time; Engine::Current() is that one.

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/FramePhase.h"
#include "platform/core/FrameTimings.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/TypeKey.h"

namespace engine {

class CloneRecycler;

struct EngineConfig {
    std::string assetsRoot;  // folder holding scenes/, prefabs/, config/, ProjectSettings.json
    std::uint64_t seed = 0;
    int threads = 1;  // the job system's, the calling thread included [1, JobSystem::MaxThreads()]
};

class JobSystem;

// A module's per-engine state (physics world, tween scheduler, ...), created on first use.
class EngineExtension {
  public:
    virtual ~EngineExtension() = default;
};

class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Time& time() { return clock; }
    const Time& time() const { return clock; }
    Random& random() { return rng; }
    Resources& resources() { return assets; }
    ProjectSettings& settings() { return project; }
    ComponentRegistry& components() { return registry; }
    SceneRegistry& scenes() { return sceneRegistry; }
    // The worker threads for the passes over independent items (EngineConfig::threads).
    JobSystem& jobs() { return *jobSystem; }

    // The running scene (an empty one before the first load).
    Scene& scene() { return *current; }

    // Replaces the current scene at the end of this frame; a later request in the same frame
    // wins. A scene that fails to load is logged and the current one goes on.
    void LoadScene(const std::string& name);
    // Replaces the current scene now (start-up, tests). Throws SceneLoadError on a bad scene,
    // leaving the current scene untouched.
    void LoadSceneNow(const std::string& name);
    bool HasPendingSceneLoad() const { return !pendingScene.empty(); }

    // Runs one frame of `deltaSeconds` unscaled seconds (clamped to time().maximumDeltaTime).
    void Step(float deltaSeconds);
    // Asks the application to end after the current frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Pausing: while any reason is set, scaled time stands still from the next frame on
    // (deltaTime 0, time unchanged, no fixed step, so physics, tweens, delayed calls and timed
    // destroys wait) while frames go on running with unscaled time, so input, UI and drawing
    // keep working; the on-screen sticks read at rest and sounds pause. Reasons in use: "menu"
    // (the pause menu), "focus" (the window lost focus), "gamepad" (a pad was unplugged),
    // "editor" (the editor view). A change is traced as a "pause" event.
    void SetPauseReason(std::string_view reason, bool paused);
    bool IsPaused() const { return !pauseReasons.empty(); }
    bool IsPausedFor(std::string_view reason) const;
    // True while Step runs (between the clock advancing and the frame count growing).
    bool InFrame() const { return inFrame; }
    // How long each part of the last completed Step took (wall clock).
    const FrameTimings& lastFrameTimings() const { return lastTimings; }

    // Copies `original` (a template root or a live object) into the current scene. With a
    // parent the copy keeps its local placement under it.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Reuse of clones (on unless the project settings' "recycleClones" is false): a clone of a
    // template that is destroyed whole is parked instead of freed, and a later Instantiate of
    // the template renews it, indistinguishable from a new copy (CloneRecycler.h). Turning it
    // off frees what is parked.
    void SetCloneRecycling(bool on);
    bool CloneRecycling() const { return recycling; }
    // Parks `count` clones of the template `original` ahead of need (benchmarks, tests), so
    // that the first Instantiates of it make nothing; does nothing while recycling is off.
    // Outside a frame they are activated together and destroyed at once (OnCreate and
    // OnEnable run, then OnDisable and OnDestroy), so what they grow as they start is there.
    void WarmClones(const GameObject& original, int count);
    int ParkedClones(const GameObject& original) const;
    // Instantiates answered with a renewed parked clone so far.
    std::uint64_t RenewedClones() const;

    // Deferred to the end of the frame, or `delaySeconds` of scaled time later.
    // Destroying an object destroys its descendants; a component may be destroyed alone.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Calls fn, turning an exception into one error line naming the object and component.
    // A template, so a call costs no wrapper and no allocation whatever fn captures.
    template <class Fn>
    void SafeCall(Component& component, const char* step, Fn&& fn) {
        try {
            std::forward<Fn>(fn)();
        } catch (...) {
            ReportException(component, step);
        }
    }
    // Logs and reports the exception being handled; only valid inside a catch block.
    void ReportException(Component& component, const char* step);
    // Receives every exception caught from a component (the crash client listens here).
    void SetExceptionReporter(std::function<void(const std::string& text)> reporter);

    template <class T>
    T& Extension() {
        if (ExtensionEntry* entry = FindExtensionEntry(TypeKeyOf<T>())) {
            assert(entry->extension != nullptr &&
                   "Extension<T>(): asked for while the engine is shutting down");
            return static_cast<T&>(*entry->extension);
        }
        auto created = std::make_unique<T>(*this);
        T& ref = *created;
        extensions.push_back({TypeKeyOf<T>(), std::move(created)});
        return ref;
    }
    template <class T>
    T* FindExtension() {
        ExtensionEntry* entry = FindExtensionEntry(TypeKeyOf<T>());
        return entry != nullptr ? static_cast<T*>(entry->extension.get()) : nullptr;
    }
    template <class T>
    void AttachExtension(std::unique_ptr<T> extension) {
        if (ExtensionEntry* entry = FindExtensionEntry(TypeKeyOf<T>())) {
            entry->extension = std::move(extension);
        } else {
            extensions.push_back({TypeKeyOf<T>(), std::move(extension)});
        }
    }

  private:
    // The lifecycle entry points of GameObject, Component and the scene loader
    // (EngineInternal.h).
    friend struct EngineInternal;
    void ApplyActivation(GameObject& root, bool active);
    void OnEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);
    static GameObject& CloneInto(Scene& target, const GameObject& original);
    // A copy of `original` in the current scene, left as CloneInto leaves it: a renewed
    // parked clone when recycling has one, else a new clone.
    GameObject& CopyOf(const GameObject& original);

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;  // removed while hooks ran; erased after the pass
    };
    // Components whose type overrides one per-frame hook, in the order they started running.
    // A component that stops leaves a hole, compacted after the next pass over the list.
    struct RunList {
        std::vector<Component*> items;
        bool holes = false;
    };
    struct TimedDestroy {
        double dueTime;       // scaled seconds since start
        std::uint64_t order;  // request order, for requests due at the same time
        Ref<GameObject> object;
        Ref<Component> component;
    };

    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFrameStep(bool late);
    void ProcessTimedDestroys();
    void PushTimedDestroy(TimedDestroy request);
    void ProcessDestroyQueue();
    void SwapScene(std::unique_ptr<Scene> next);
    void UnloadScene(Scene& scene);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    static void Join(RunList& list, int Component::*slot, Component& component);
    static void Leave(RunList& list, int Component::*slot, Component& component);
    static void Compact(RunList& list, int Component::*slot);
    static void DropScene(RunList& list, int Component::*slot, const Scene& scene);
    // Runs the activation cascade over activationStack[base..] and truncates it to base.
    void ActivateFrom(std::size_t base, bool active);

    Time clock;
    Random rng;
    Resources assets;
    ProjectSettings project;
    ComponentRegistry registry;
    SceneRegistry sceneRegistry;
    std::unique_ptr<JobSystem> jobSystem;
    std::unique_ptr<Scene> current;
    std::unique_ptr<CloneRecycler> recycler;
    bool recycling = true;
    std::string pendingScene;
    RunList frameList;  // OnFrame
    RunList lateList;   // OnLateFrame
    int iterating = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> startBatch;  // the starts being run (RunStarts)
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    // The destruction pass's working lists, kept for their room.
    std::vector<Ref<GameObject>> batchObjects;
    std::vector<Ref<Component>> batchComponents;
    std::vector<GameObject*> destroyNodes;
    std::vector<Ref<GameObject>> destroyRefs;
    // A min-heap on (dueTime, order): each frame looks only at what is due.
    std::vector<TimedDestroy> timedDestroys;
    static constexpr std::size_t kTimedDestroyRoom = 4096;
    std::uint64_t timedDestroyCount = 0;
    float fixedAccumulator = 0.0f;
    std::vector<std::string> pauseReasons;
    FrameTimings lastTimings;
    bool quitRequested = false;
    bool inFrame = false;
    // Objects of the activation cascades in progress, innermost last; kept between calls so
    // that reactivating pooled objects allocates nothing.
    std::vector<GameObject*> activationStack;
    // Boxed, so a hook that adds hooks does not move the one running.
    std::vector<std::unique_ptr<Hook>> hooks;
    int hookDepth = 0;  // inside RunHooks
    bool hooksRemoved = false;
    int nextHookId = 1;
    std::function<void(const std::string&)> exceptionReporter;
    // The extensions in the order they were made, found by a walk over their type keys: a
    // dozen entries, looked up thousands of times a frame (PhysicsWorld::Of and the like).
    struct ExtensionEntry {
        const void* key = nullptr;
        std::unique_ptr<EngineExtension> extension;
    };
    ExtensionEntry* FindExtensionEntry(const void* key) {
        for (ExtensionEntry& entry : extensions) {
            if (entry.key == key) {
                return &entry;
            }
        }
        return nullptr;
    }
    std::vector<ExtensionEntry> extensions;
};

}  // namespace engine
