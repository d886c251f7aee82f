#pragma once
// The engine's UI: the running canvases, their elements in drawing order, hit-testing of
// screen points, pointer presses on buttons (taken before the on-screen sticks see them),
// scripted clicks by object name, and where each stick lies on screen. Headless all of this
// runs the same; with a window a UiRenderer draws every frame after the 3D scene.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/ScreenRect.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class RectTransform;
class UiRenderer;
struct Pointer;

class Ui : public EngineExtension {
  public:
    explicit Ui(Engine& engine);
    ~Ui() override;

    static Ui& Of(Engine& engine) { return engine.Extension<Ui>(); }

    // The player's UI scale (0.75 to 2): multiplies every screen-space canvas's scale factor.
    void SetScale(float value);
    static constexpr float kMinScale = 0.75f;
    static constexpr float kMaxScale = 2.0f;
    // Pointer-handler orders: the UI's buttons take presses at kButtonPointerOrder; widgets
    // that take their own presses (sliders, toggles) go before them.
    static constexpr int kButtonPointerOrder = -100;
    static constexpr int kWidgetPointerOrder = -110;
    float scale() const { return uiScale; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // World-space canvases first, then by sortOrder, then in the order they were enabled.
    // The list is the Ui's own, refilled by each call.
    const std::vector<Canvas*>& CanvasesInOrder() const;

    struct Element {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        bool inStick = false;  // part of an on-screen stick (the stick takes its presses)
    };
    // Active elements of every canvas in drawing order, parents before children; later ones
    // draw on top. The list is the Ui's own, refilled by each call (so a frame's walks
    // allocate nothing once it has grown): copy it to keep it across another call.
    const std::vector<Element>& Elements() const;

    std::optional<ScreenRect> ScreenRectOf(const RectTransform& rect) const;
    // The topmost element under a screen point that takes presses (a button, or a graphic
    // with raycastTarget); nullptr when the point is free for the sticks.
    GameObject* HitTest(Vec2 screenPoint) const;
    // Whether the topmost element under the point is `root` or one of its descendants (a
    // widget that takes its own presses asks before it claims a pointer).
    bool HitsWithin(Vec2 screenPoint, const GameObject& root) const;
    // The button a press on `object` reaches: its own or its nearest parent's.
    static Button* ButtonOf(GameObject* object);
    // A scripted click: the UI button on the active object named `name`.
    bool ClickByName(const std::string& name);

    // Once per frame (FramePhase::Render): graphics notice changed rectangle sizes and keyed
    // labels take their language's text.
    void Update();

    // Screen rectangles of the panels of the screen-space canvases: running images with some
    // opacity and on-screen sticks that cover less than the whole screen (a full-screen dim or
    // vignette is not a panel). World-space labels are not drawn where they would overlap one, so a
    // label over a turret never shows through the HUD. The list is the Ui's own, refilled by each
    // call.
    const std::vector<ScreenRect>& ScreenPanelRects() const;
    static bool Overlaps(const ScreenRect& a, const ScreenRect& b);

    // Called with every button that runs a click (pointer, keyboard, gamepad or script), after
    // its handlers: for a click sound. Returns an id for RemoveClickListener.
    int AddClickListener(std::function<void(Button& button)> listener);
    void RemoveClickListener(int id);
    void NoteClick(Button& button);

  private:
    bool OnPointer(const Pointer& pointer);
    // With a trace: a "ui_target" record for each button, stick and toggle on screen whose
    // rectangle is new or moved (the browser test taps them where they are).
    void TraceTargets();

    Engine& owner;
    int hookId = 0;
    int pointerHandlerId = 0;
    int clickHandlerId = 0;
    int overlayId = 0;
    std::vector<Canvas*> canvases;
    struct WalkItem {
        GameObject* object;
        bool inStick;
    };
    mutable std::vector<Canvas*> ordered;
    mutable std::vector<Element> elements;
    mutable std::vector<WalkItem> walk;
    mutable std::vector<ScreenRect> panelRects;
    std::vector<std::pair<int, std::function<void(Button&)>>> clickListeners;
    int nextClickListener = 1;
    Ref<Button> pressed;
    int pressedPointer = 0;
    std::unique_ptr<UiRenderer> renderer;
    float uiScale = 1.0f;
    std::map<std::string, ScreenRect> tracedTargets;
};

}  // namespace engine
