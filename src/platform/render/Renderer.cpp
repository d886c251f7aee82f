/*
 * Draws each frame from the set of components that are currently enabled. Components enter and
 * leave that set through Track and Untrack, and the constructor adds those that were running
 * before it. A render hook calls RenderFrame, which derives a view from the main camera, gathers
 * lights, plans shadows and fills the mesh batches, and only then uploads and draws. The passes
 * share their state through Impl and depend on one another's results, so their order in
 * RenderFrame matters.
 */
#include "platform/render/Renderer.h"

// Sections: the passes the renderer is made of; construction and tracking; overlay passes and
// gizmo sources; the frame (the order of the passes).

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEvents.h"
#include "platform/render/passes/BeamPass.h"
#include "platform/render/passes/DrawableSet.h"
#include "platform/render/passes/FrameTargets.h"
#include "platform/render/passes/FrameView.h"
#include "platform/render/passes/GizmoPass.h"
#include "platform/render/passes/GpuAssets.h"
#include "platform/render/passes/LightSet.h"
#include "platform/render/passes/MeshBatches.h"
#include "platform/render/passes/MeshPass.h"
#include "platform/render/passes/OverlayPasses.h"
#include "platform/render/passes/ShadowPass.h"
#include "platform/render/passes/StripPass.h"

namespace engine {

// ---- The passes ---------------------------------------------------------------------------

struct Renderer::Impl {
    explicit Impl(Resources& resources) : assets(resources) {}

    DrawableSet drawables;
    GpuAssets assets;
    FrameTargets targets;
    ShadowPass shadowPass;
    MeshBatches batches;
    GizmoPass gizmoPass;
    MeshPass meshPass;
    BeamPass beamPass;
    StripPass stripPass;
    OverlayPasses overlays;
    int listenerId = 0;
    // Limits the message to once for each stretch without a camera; RenderFrame clears it when a
    // camera is back.
    bool warnedNoCamera = false;

    const RenderSettings* Environment() {
        const auto& environments = drawables.environments.all();
        return environments.empty() ? nullptr : environments.front().item;
    }
};

// ---- Construction and tracking ------------------------------------------------------------

Renderer::Renderer(Engine& engine, Window& window)
    : owner(engine), window(window), impl(std::make_unique<Impl>(engine.resources())) {
    Screen& screen = Screen::Of(engine);
    screen.SetHasWindow(true);
    screen.SetWindowSize(window.drawableWidth(), window.drawableHeight(), window.fullscreen());

    impl->listenerId = WindowEvents::Of(engine).AddListener([this](const SDL_Event& event) {
        // Auto-repeat is ignored, so holding F3 toggles the gizmos once instead of flickering
        // them.
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F3) {
            gizmos = !gizmos;
        }
        return false;
    });
    hookId = engine.AddHook(FramePhase::Render, [this] { RenderFrame(); });

    // Components already running (a renderer attached to a live scene) are picked up.
    for (const auto& object : engine.scene().objects()) {
        for (const auto& component : object->components()) {
            // These components had their OnEnable before this renderer could be found, so their
            // Track call did nothing and they have to be added here.
            if (component->IsRunning()) {
                Add(*component);
            }
        }
    }
}

Renderer::~Renderer() {
    // The hook and the listener both capture this, so they have to be gone before the object is.
    // The listener's id lives in impl, which is still alive in the destructor body.
    owner.RemoveHook(hookId);
    if (auto* events = owner.FindExtension<WindowEvents>()) {
        events->RemoveListener(impl->listenerId);
    }
}

void Renderer::Track(Component& drawable) {
    if (!drawable.HasEngine()) {
        return;
    }
    if (Renderer* renderer = Find(drawable.engine())) {
        renderer->Add(drawable);
    }
}

void Renderer::Untrack(Component& drawable) {
    if (!drawable.HasEngine()) {
        return;
    }
    if (Renderer* renderer = Find(drawable.engine())) {
        renderer->Remove(drawable);
    }
}

void Renderer::Add(Component& drawable) {
    impl->drawables.Add(drawable);
}

void Renderer::Remove(Component& drawable) {
    impl->drawables.Remove(drawable);
}

// ---- Overlay passes and gizmo sources -----------------------------------------------------

int Renderer::AddOverlayPass(std::function<void()> pass, int order) {
    return impl->overlays.Add(std::move(pass), order);
}

void Renderer::RemoveOverlayPass(int id) {
    impl->overlays.Remove(id);
}

int Renderer::AddGizmoSource(std::function<void(GizmoDrawer& gizmos)> source) {
    return impl->gizmoPass.AddSource(std::move(source));
}

void Renderer::RemoveGizmoSource(int id) {
    impl->gizmoPass.RemoveSource(id);
}

// ---- The frame ----------------------------------------------------------------------------

void Renderer::RenderFrame() {
    Impl& m = *impl;
    FrameStats stats;
    Screen& screen = Screen::Of(owner);
    const int width = screen.width();
    const int height = screen.height();
    Camera* camera = m.drawables.MainCamera();
    // Runs without a camera too, with black as the background, so overlays still appear and the
    // window is still presented.
    m.targets.BeginScene(width, height,
                         camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1});

    if (camera == nullptr) {
        if (!m.warnedNoCamera) {
            m.warnedNoCamera = true;
            Log::Info("Nothing to draw: the scene has no enabled Camera");
        }
    } else {
        m.warnedNoCamera = false;
        const FrameView view =
            FrameView::Of(*camera, m.Environment(), width, height, owner.time().time);
        const LightSet lights = LightSet::Gather(m.drawables, view);
        // Planning comes before the batches are built, because Build takes the shadow pass as an
        // input.
        m.shadowPass.Plan(shadows, view, *camera, lights);
        m.batches.Build(view, m.drawables, m.assets, m.shadowPass);
        // Cleared even while gizmos are hidden: the strip pass reads these lines every frame and
        // would go on drawing the old ones.
        m.gizmoPass.Clear();
        if (gizmos) {
            // Collect is handed the batches, so it has to run before they are uploaded.
            m.gizmoPass.Collect(owner, view, m.batches, m.assets);
        }
        m.batches.Upload(stats);
        m.shadowPass.Draw(m.batches, stats);
        // The shadow pass has drawn into its own maps, so the scene target has to be bound again.
        m.targets.BindScene();
        m.meshPass.Draw(view, lights, m.shadowPass, m.batches, stats);
        m.beamPass.Draw(view, m.drawables, stats);
        m.stripPass.Draw(view, m.drawables, m.gizmoPass.lines(), stats);
    }

    // The scene scaled to its area in the window, the overlays (UI) over it at the
    // window's pixels, screenshots of the result.
    const Screen::Viewport area = screen.WindowViewport();
    m.targets.BeginOverlay(area.width, area.height);
    m.overlays.Run(m.targets);
    // Overlay passes may leave any target or state bound, so the overlay is bound again before
    // screenshots are read from it.
    m.targets.BindOverlay();
    for (const std::string& path : screen.TakeScreenshotRequests()) {
        m.targets.Screenshot(path);
    }
    m.targets.CopyToWindow(window.drawableWidth(), window.drawableHeight(), area.x, area.y);
    window.Present();
    // Stored last, so an overlay pass that asks for stats() sees the previous frame's complete
    // numbers.
    lastStats = stats;
}

}  // namespace engine
