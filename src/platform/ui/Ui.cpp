/*
 * Ties the canvases to input, drawing and tracing. The constructor hooks Update into the Render
 * phase and registers handlers for pointers and clicks by name. Elements flattens the active
 * objects of the ordered canvases into one list, parents first; Update, ScreenPanelRects and
 * TraceTargets walk it forward, and HitTest walks it backward to find what a press lands on.
 * OnPointer turns a press and release on the same button into a click. The lists are members
 * refilled on each call, so a returned reference holds only until the next one.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRenderer.h"

namespace engine {

Ui::Ui(Engine& engine) : owner(engine) {
    // This callback and those below capture `this`, so the destructor has to take each of them
    // back.
    hookId = engine.AddHook(FramePhase::Render, [this] { Update(); });
    Input& input = Input::Of(engine);
    pointerHandlerId = input.AddPointerHandler(
        [this](const Pointer& pointer) { return OnPointer(pointer); }, kButtonPointerOrder);
    clickHandlerId =
        input.AddClickHandler([this](const std::string& name) { return ClickByName(name); });
    // Gives the input code a stick's area on screen; a stick without a RectTransform, or whose
    // rectangle has no canvas, has none.
    input.SetAreaProvider([this](const GameObject& stick) -> std::optional<ScreenRect> {
        const auto* rect = stick.GetComponent<RectTransform>();
        if (rect == nullptr) {
            return std::nullopt;
        }
        return ScreenRectOf(*rect);
    });
    // Drawing needs both a renderer and a window; without them the layout, hit tests and clicks
    // here still work.
    if (Renderer* gl = Renderer::Find(engine);
        gl != nullptr && WindowEvents::Of(engine).HasWindow()) {
        renderer = std::make_unique<UiRenderer>(engine, *this);
        overlayId = gl->AddOverlayPass([this] { renderer->Draw(); }, 0);
    }
}

Ui::~Ui() {
    owner.RemoveHook(hookId);
    // The pass draws through `renderer`, so it is removed before that is destroyed. Find may
    // return null here, and then there is nothing to take back.
    if (Renderer* gl = Renderer::Find(owner); gl != nullptr && overlayId != 0) {
        gl->RemoveOverlayPass(overlayId);
    }
    renderer.reset();
    if (Input* input = owner.FindExtension<Input>()) {
        input->RemovePointerHandler(pointerHandlerId);
        input->RemoveClickHandler(clickHandlerId);
        input->SetAreaProvider(nullptr);
    }
}

void Ui::SetScale(float value) {
    uiScale = std::clamp(value, kMinScale, kMaxScale);
}

void Ui::Register(Canvas& canvas) {
    // Registering a canvas again changes nothing, so its elements are listed once.
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
        canvases.push_back(&canvas);
    }
}

void Ui::Unregister(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

const std::vector<Canvas*>& Ui::CanvasesInOrder() const {
    // An insertion sort: stable, in place, and there are only a few canvases.
    ordered.assign(canvases.begin(), canvases.end());
    // World-space canvases come first, then lower sortOrder. World canvases of order 5 and 2 with
    // a screen canvas of order 1 give 2, 5, then the screen one.
    const auto before = [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace()) {
            return a->IsWorldSpace();
        }
        return a->sortOrder < b->sortOrder;
    };
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        Canvas* moving = ordered[i];
        std::size_t j = i;
        // Stops at an equal canvas, so equals keep the order they were registered in.
        for (; j > 0 && before(moving, ordered[j - 1]); --j) {
            ordered[j] = ordered[j - 1];
        }
        ordered[j] = moving;
    }
    return ordered;
}

const std::vector<Ui::Element>& Ui::Elements() const {
    // Overwrites the list an earlier call returned, so a loop over it must not reach another call
    // of this method.
    elements.clear();
    for (Canvas* canvas : CanvasesInOrder()) {
        // Depth first, parents before children; a nested canvas is a root of its own.
        walk.clear();
        walk.push_back({&canvas->gameObject(), false});
        while (!walk.empty()) {
            const WalkItem item = walk.back();
            walk.pop_back();
            GameObject* object = item.object;
            // Its children are never pushed, so an inactive object hides its whole subtree.
            if (!object->activeInHierarchy()) {
                continue;
            }
            const auto* stick = object->GetComponent<Joystick>();
            // Passed down to the children, so every part below a running stick is marked too.
            const bool inStick = item.inStick || (stick != nullptr && stick->IsRunning());
            // The rectangle is null for an object without a RectTransform.
            elements.push_back({object, canvas, object->GetComponent<RectTransform>(), inStick});
            const auto& children = object->transform().children();
            // Pushed last to first, because the stack returns the newest: children A and B come
            // out as A, everything under A, then B.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                GameObject& child = (*it)->gameObject();
                if (child.GetComponent<Canvas>() == nullptr) {
                    walk.push_back({&child, inStick});
                }
            }
        }
    }
    return elements;
}

std::optional<ScreenRect> Ui::ScreenRectOf(const RectTransform& rect) const {
    const Canvas* canvas = rect.canvas();
    if (canvas == nullptr) {
        return std::nullopt;
    }
    return canvas->ToScreen(rect.CanvasRect());
}

Button* Ui::ButtonOf(GameObject* object) {
    // Climbs to the nearest running button, so a press on a label inside a button finds that
    // button. A button that is not running is passed over.
    for (Transform* t = object == nullptr ? nullptr : &object->transform(); t != nullptr;
         t = t->parent()) {
        if (auto* button = t->gameObject().GetComponent<Button>();
            button != nullptr && button->IsRunning()) {
            return button;
        }
        // Checked after the button, so a button on the canvas object itself still counts, but none
        // above the canvas does.
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

GameObject* Ui::HitTest(Vec2 screenPoint) const {
    const std::vector<Element>& all = Elements();
    // From the end, so children are tried before their parents and later canvases before earlier
    // ones.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Parts of a running stick never count as a hit, so a press on them can fall to an element
        // behind or to nothing.
        if (it->inStick || it->rect == nullptr) {
            continue;
        }
        // A running button takes presses without any graphic, even when it is not interactable;
        // other objects need a running graphic with raycastTarget set.
        bool takesPresses = false;
        if (const auto* button = it->object->GetComponent<Button>();
            button != nullptr && button->IsRunning()) {
            takesPresses = true;
        }
        for (const auto& component : it->object->components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            takesPresses = takesPresses ||
                           (graphic != nullptr && graphic->IsRunning() && graphic->raycastTarget);
        }
        if (!takesPresses) {
            continue;
        }
        const auto area = it->canvas->ToScreen(it->rect->CanvasRect());
        if (area && area->Contains(screenPoint)) {
            return it->object;
        }
    }
    return nullptr;
}

bool Ui::HitsWithin(Vec2 screenPoint, const GameObject& root) const {
    // Only the topmost hit is asked about, so a point of `root` covered by something outside it
    // gives false.
    GameObject* hit = HitTest(screenPoint);
    for (Transform* t = hit == nullptr ? nullptr : &hit->transform(); t != nullptr;
         t = t->parent()) {
        if (&t->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

bool Ui::ClickByName(const std::string& name) {
    GameObject* object = owner.scene().Find(name);
    // The button must be on the named object itself; unlike ButtonOf, this does not climb to
    // parents.
    Button* button = object == nullptr ? nullptr : object->GetComponent<Button>();
    if (button == nullptr) {
        return false;
    }
    return button->Click();
}

bool Ui::OnPointer(const Pointer& pointer) {
    if (pointer.phase == PointerPhase::Began) {
        GameObject* hit = HitTest(pointer.position);
        if (hit == nullptr) {
            return false;
        }
        // A button that is not interactable, or a plain panel, still claims the press below but
        // has nothing to release.
        if (Button* button = ButtonOf(hit); button != nullptr && button->interactable) {
            pressed = button;
            pressedPointer = pointer.id;
            button->SetPressed(true);
        }
        return true;  // a press on the UI never reaches the sticks
    }
    // Another finger lifting does not end the press.
    if (pointer.phase == PointerPhase::Ended && pointer.id == pressedPointer) {
        Button* button = pressed.Get();
        // Cleared before Click runs, so whatever the click sets off finds no press held.
        pressed.Reset();
        if (button != nullptr) {
            button->SetPressed(false);
            // The release must land on the same button again; sliding off it first cancels the
            // click. Click stands before the trace test, so it runs whether or not tracing is on.
            if (ButtonOf(HitTest(pointer.position)) == button && button->Click() &&
                Trace::Enabled()) {
                Trace::Emit(TraceRecord{"ui_click"}
                                .Add("name", button->gameObject().name)
                                .Add("handler", button->handler));
            }
        }
    }
    // Only a press is claimed; moves and releases answer false, even the release that clicked.
    return false;
}

const std::vector<ScreenRect>& Ui::ScreenPanelRects() const {
    panelRects.clear();
    const Screen& screen = Screen::Of(owner);
    const float screenArea =
        static_cast<float>(screen.width()) * static_cast<float>(screen.height());
    for (const Element& element : Elements()) {
        if (element.canvas->IsWorldSpace() || element.rect == nullptr) {
            continue;
        }
        const auto* image = element.object->GetComponent<Image>();
        const auto* stick = element.object->GetComponent<Joystick>();
        // An image fainter than 0.05 alpha does not count as a panel, while a running stick counts
        // without any image.
        const bool shown = (image != nullptr && image->IsRunning() && image->color.a >= 0.05f) ||
                           (stick != nullptr && stick->IsRunning());
        if (!shown) {
            continue;
        }
        const std::optional<ScreenRect> area = ScreenRectOf(*element.rect);
        // Leaves out empty areas and those covering nine tenths of the screen or more. On 1000 by
        // 500 the limit is 450000: a 1000 by 480 backdrop is skipped, a 300 by 200 panel kept.
        if (area && area->width() > 0.0f && area->height() > 0.0f &&
            area->width() * area->height() < 0.9f * screenArea) {
            panelRects.push_back(*area);
        }
    }
    return panelRects;
}

bool Ui::Overlaps(const ScreenRect& a, const ScreenRect& b) {
    // Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x 10
    // and one starting there give false.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

int Ui::AddClickListener(std::function<void(Button& button)> listener) {
    const int id = nextClickListener++;
    clickListeners.emplace_back(id, std::move(listener));
    return id;
}

void Ui::RemoveClickListener(int id) {
    std::erase_if(clickListeners, [id](const auto& entry) { return entry.first == id; });
}

void Ui::NoteClick(Button& button) {
    // A copy, so a listener may add or remove listeners while it runs; the change is heard from
    // the next click on.
    const auto snapshot = clickListeners;
    for (const auto& [id, listener] : snapshot) {
        listener(button);
    }
}

void Ui::Update() {
    // Inactive objects are not in the list, so their labels are refreshed only once they are
    // active again.
    for (const Element& element : Elements()) {
        element.object->ForEachComponent<Graphic>([](Graphic& graphic) {
            if (graphic.IsRunning()) {
                graphic.CheckDimensions();
            }
        });
        element.object->ForEachComponent<Label>([](Label& label) {
            if (label.IsRunning()) {
                label.RefreshText();
            }
        });
    }
    if (Trace::Enabled()) {
        TraceTargets();
    }
}

void Ui::TraceTargets() {
    const Screen& screen = Screen::Of(owner);
    for (const Element& element : Elements()) {
        // An object with several of these is named by the first match, so a button that is also a
        // toggle is traced as a button.
        const char* kind = element.object->GetComponent<Button>() != nullptr     ? "button"
                           : element.object->GetComponent<Joystick>() != nullptr ? "stick"
                           : element.object->GetComponent<Toggle>() != nullptr   ? "toggle"
                                                                                 : nullptr;
        if (kind == nullptr) {
            continue;
        }
        const std::optional<ScreenRect> rect = ScreenRectOf(*element.rect);
        if (!rect) {
            continue;
        }
        // Named with its parent's name ("window.vsync/Toggle"): widgets repeat their own names.
        std::string name = element.object->name;
        if (const Transform* parent = element.object->transform().parent()) {
            name = parent->gameObject().name + "/" + name;
        }
        // Inserts the rectangle for a new name and otherwise finds the last one traced, so a
        // record goes out at first sight and then only when the rectangle changes.
        auto [seen, added] = tracedTargets.try_emplace(name, *rect);
        if (!added && seen->second == *rect) {
            continue;
        }
        seen->second = *rect;
        Trace::Emit(TraceRecord{"ui_target"}
                        .Add("name", name)
                        .Add("kind", std::string(kind))
                        .Add("x", static_cast<double>(rect->center().x))
                        .Add("y", static_cast<double>(rect->center().y))
                        .Add("w", static_cast<double>(rect->width()))
                        .Add("h", static_cast<double>(rect->height()))
                        .Add("screen_w", screen.width())
                        .Add("screen_h", screen.height()));
    }
}

}  // namespace engine
