#pragma once
// The GL renderer of a windowed run: draws the running scene from the main camera into an
// offscreen target at the Screen's render resolution (meshes instanced by mesh and blend
// mode, lights with shadow maps, fog, beams, lines, trails, particles, gizmos), scales it to
// its area in the window, draws the overlay passes (UI) over it there at the window's own
// pixels, writes requested screenshots and presents the frame. Each stage is a pass of its
// own (render/passes, internal to this module); this class keeps their order.
// It exists only in windowed runs (attached before the first scene loads); headless there is
// none, and drawing components are plain data. Only this module's sources see GL.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/ShadowQuality.h"

namespace engine {

class Window;
class Component;
class GizmoDrawer;

class Renderer : public EngineExtension {
  public:
    // Needs the window's GL context to be current; hooks itself into FramePhase::Render.
    Renderer(Engine& engine, Window& window);
    ~Renderer() override;

    // The renderer of that engine, or nullptr (headless).
    static Renderer* Find(Engine& engine) { return engine.FindExtension<Renderer>(); }

    // An overlay pass draws over the finished 3D scene, every frame (also while the
    // simulation is paused), in ascending `order`, before screenshots are read. On entry:
    // the overlay target is bound, which holds the finished scene scaled to its area in the
    // window (the size of Screen::WindowViewport(); Screen::OverlayScale() gives its pixels
    // per screen point), the viewport covers it, depth test, face culling, scissor and
    // blending are off, no program or vertex array is bound, and the pixel store is at GL
    // defaults. A pass may leave any state behind; the renderer resets what it uses.
    // Returns an id for RemoveOverlayPass.
    int AddOverlayPass(std::function<void()> pass, int order = 0);
    void RemoveOverlayPass(int id);

    // Draws and presents one frame. The render hook calls it after each engine step; the run
    // loop calls it directly while the simulation is paused.
    void RenderFrame();

    // Shadows from the first directional light with intensity > 0 (fitted to the camera's
    // view of the ground) and, at High, from the brightest spot light near the eye. Opaque
    // meshes cast; transparent and additive ones do not. High by default.
    void SetShadowQuality(ShadowQuality quality) { shadows = quality; }
    ShadowQuality shadowQuality() const { return shadows; }

    struct FrameStats {
        int drawCalls = 0;  // GL draw calls of the last frame (shadow passes included),
                            // overlays excluded
        int meshInstances = 0;
        int triangles = 0;
    };
    const FrameStats& stats() const { return lastStats; }

    // Gizmos (OnDrawGizmos of every component on an active object), off by default; F3
    // toggles them in a windowed run.
    void SetGizmosVisible(bool visible) { gizmos = visible; }
    bool gizmosVisible() const { return gizmos; }
    // A gizmo source draws into the same drawer after the components, while gizmos are shown
    // (the editor's physics and navigation outlines). Returns an id for RemoveGizmoSource.
    int AddGizmoSource(std::function<void(GizmoDrawer& gizmos)> source);
    void RemoveGizmoSource(int id);

    // Drawing components call these from OnEnable / OnDisable; no-ops headless.
    static void Track(Component& drawable);
    static void Untrack(Component& drawable);

  private:
    struct Impl;
    void Add(Component& drawable);
    void Remove(Component& drawable);

    Engine& owner;
    Window& window;
    std::unique_ptr<Impl> impl;
    int hookId = 0;
    bool gizmos = false;
    ShadowQuality shadows = ShadowQuality::High;
    FrameStats lastStats;
};

}  // namespace engine
