/*
 * Draws an ImGui overlay over the running game: an object tree, an inspector that edits the
 * selected object's fields, and a window with frame timings and pause and step buttons. The
 * constructor creates a private ImGui context and registers callbacks for window events, pointers,
 * the engine's input phase and the renderer; the destructor takes them back. OnEvent feeds ImGui,
 * the overlay pass runs Draw, and Draw records the window rectangles that OverWindow later tests
 * pointers against. The windows and callbacks share one Impl, so a choice made in one place
 * (selection, layers, pause) is seen by the others. ImGui calls here need the private context to
 * be current.
 */
#include "platform/editor/EditorView.h"

// Sections, in order: the ImGui context scope and constants; the state (Impl); opening,
// closing and events (SetOpen, OnEvent, OverWindow); frame timings (Sample) and the
// window's size (NoteWindow); drawing: the layout (Draw), the hierarchy (DrawHierarchy,
// DrawNode), the inspector (DrawInspector, DrawTransform, DrawComponent, DrawField) and the
// frame window (DrawFrame); the extension's set-up and teardown; the public calls.

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/editor/FieldEditor.h"
#include "platform/editor/GizmoDebugDraw.h"
#include "platform/input/Input.h"
#include "platform/render/GlDialect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"
#include "platform/ui/FontLookup.h"

namespace engine {
namespace {

// The editor pauses under its own reason, and Paused() asks about this reason alone.
constexpr const char* kPauseReason = "editor";
constexpr int kHistory = 120;  // frames in the timing graphs
// Must match the number of windows that call NoteWindow in one Draw. NoteWindow ignores a further
// window, which would then be drawn without claiming the presses on it.
constexpr int kWindowCount = 3;
// Before the UI (-100) and the sticks: presses on the editor's windows are the editor's.
constexpr int kPointerOrder = -1000;
constexpr int kListenerOrder = -1000;
constexpr int kOverlayOrder = 1000;  // over the game's UI
constexpr float kFontSize = 15.0f;

const ImVec4 kInactiveText(0.55f, 0.55f, 0.55f, 1.0f);

// Makes the editor's ImGui context current for a scope and puts the previous one back, so
// the UI renderer's context is untouched.
class ContextScope {
  public:
    // The previous context is read in the initialiser list, before the body replaces it; it may be
    // null, and null is then what the destructor restores.
    explicit ContextScope(ImGuiContext* context) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
    // Not copyable, because a copy would restore the saved context a second time, at the end of
    // its own scope.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    ImGuiContext* previous;
};

}  // namespace

// Everything the view keeps between frames. It holds references to the engine and its
// WindowEvents, so the constructor needs both to exist; teardown looks the extensions up again
// instead of relying on the stored reference.
struct EditorView::Impl {
    explicit Impl(Engine& engine) : engine(engine), events(WindowEvents::Of(engine)) {}

    Engine& engine;
    WindowEvents& events;
    ImGuiContext* context = nullptr;
    // True only when both the SDL and the OpenGL backend started. OnEvent and Draw touch ImGui
    // only when it is set, and the destructor shuts the backends down only then.
    bool backendsReady = false;
    int listenerId = 0;
    int pointerHandlerId = 0;
    int inputHookId = 0;
    int overlayId = 0;
    int gizmoSourceId = 0;

    bool open = false;
    bool gizmosBefore = false;
    // Set by StepOnce and consumed by the input hook, which pauses again. While it is set the
    // editor's pause reason is lifted, so Paused() is false.
    bool stepPending = false;
    bool choseFirstSelection = false;
    GizmoDebugDraw::Layers layers;
    // The object shown in the inspector. It can be empty, so users call Get() and test for null
    // before drawing.
    Ref<GameObject> selected;
    FieldEditor fields;
    // Scratch space for the string row being drawn. It is refilled from the field each time a row
    // is drawn, so one buffer serves every string row.
    char textBuffer[512] = {};

    // Ring of the last frames' section times in milliseconds (the last row is the total).
    float history[FrameTimings::kSectionCount + 1][kHistory] = {};
    // The slot written next, which, once the ring is full, is also the oldest sample. The graphs
    // pass it as their start offset to read from old to new.
    int historyNext = 0;
    int sampledFrame = -1;

    // Where the windows were drawn last, in ImGui pixels (render target, y down).
    ImVec2 windowMin[kWindowCount];
    ImVec2 windowMax[kWindowCount];
    int windowCount = 0;

    void Toggle() { SetOpen(!open); }
    void SetOpen(bool value);
    // Clearing stepPending in both directions matters: if the editor is closed or resumed while a
    // step is pending, the input hook must not pause the game again afterwards.
    void SetPaused(bool paused) {
        stepPending = false;
        engine.SetPauseReason(kPauseReason, paused);
    }
    bool Paused() const { return engine.IsPausedFor(kPauseReason); }
    // Lifts the pause and leaves it to the input hook to restore it. Without a pause it does
    // nothing, so a second call before the hook has run is ignored and the two calls give one
    // frame, not two.
    void StepOnce() {
        if (Paused()) {
            engine.SetPauseReason(kPauseReason, false);
            stepPending = true;
        }
    }
    bool OnEvent(const SDL_Event& event);
    bool OverWindow(Vec2 screenPoint) const;
    void Sample();
    void Draw();
    void NoteWindow();
    void DrawHierarchy(float x, float y, float width, float height);
    void DrawNode(GameObject& object);
    void DrawInspector(float x, float y, float width, float height);
    void DrawTransform(Transform& transform);
    void DrawComponent(Component& component, int index);
    void DrawField(const FieldEditor::Row& row);
    void DrawFrame(float x, float y, float width, float height);
};

void EditorView::Impl::SetOpen(bool value) {
    // Repeating the current state must do nothing. A second open would read the gizmo flag that
    // the first open had already forced on, so gizmosBefore would become true and closing would
    // leave gizmos visible in a game that had them off.
    if (value == open) {
        return;
    }
    open = value;
    Renderer* renderer = Renderer::Find(engine);
    if (open) {
        if (renderer != nullptr) {
            gizmosBefore = renderer->gizmosVisible();
            renderer->SetGizmosVisible(true);
        }
        if (!choseFirstSelection) {
            // Something worth inspecting on first open: the player, when the project names
            // its tag and the scene tags one.
            choseFirstSelection = true;
            const std::string& playerTag = engine.settings().playerTag();
            if (selected.Get() == nullptr && !playerTag.empty()) {
                selected = engine.scene().FindWithTag(playerTag);
            }
        }
    } else {
        if (renderer != nullptr) {
            // Puts back the visibility from before opening, which also drops a change made with
            // the Gizmos checkbox while the editor was open.
            renderer->SetGizmosVisible(gizmosBefore);
        }
        // A closed editor shows no Resume button, so closing releases its pause and drops a
        // pending step.
        SetPaused(false);
    }
}

// Returning true keeps the event from the game. F1 is handled before the open test, since it must
// also work while the editor is closed; its auto-repeats are swallowed without toggling, so
// holding the key does not make the editor flicker.
bool EditorView::Impl::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1) {
        // Live F1 never reaches the game's input; scripted F1 arrives through Input.
        if (event.key.repeat == 0) {
            Toggle();
        }
        return true;
    }
    if (!open || !backendsReady) {
        return false;
    }
    ContextScope scope(context);
    // ImGui sees the event before the capture flags are read. Those flags are worked out in
    // NewFrame, so the answer reflects the windows and the focused field of the last drawn frame.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            // Typing into a field does not move the player.
            return io.WantCaptureKeyboard;
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        // Mouse buttons and motion are passed on even over a window. Presses there are claimed
        // through the pointer handler, which asks OverWindow.
        default:
            return false;
    }
}

// Tests a point against the rectangles of the last Draw. Screen points have y up and the
// rectangles have y down, so y is flipped first: at height 720 a point with y 700 becomes 20, near
// the top edge. The minimum edges count as inside and the maximum edges as outside.
bool EditorView::Impl::OverWindow(Vec2 screenPoint) const {
    if (!open) {
        return false;
    }
    const float height = static_cast<float>(Screen::Of(engine).height());
    const ImVec2 p(screenPoint.x, height - screenPoint.y);
    for (int i = 0; i < windowCount; ++i) {
        if (p.x >= windowMin[i].x && p.x < windowMax[i].x && p.y >= windowMin[i].y &&
            p.y < windowMax[i].y) {
            return true;
        }
    }
    return false;
}

void EditorView::Impl::Sample() {
    // One sample per stepped frame; paused frames add none.
    const int frame = engine.time().frameCount;
    // Draw can run several times for the same frame count while the game is paused. Comparing with
    // the last sampled frame keeps such repeats out of the ring, and frame 0 is skipped as no
    // frame has been timed yet.
    if (frame == sampledFrame || frame == 0) {
        return;
    }
    sampledFrame = frame;
    const FrameTimings& t = engine.lastFrameTimings();
    for (int s = 0; s < FrameTimings::kSectionCount; ++s) {
        history[s][historyNext] = t.seconds[s] * 1000.0f;
    }
    history[FrameTimings::kSectionCount][historyNext] = t.Total() * 1000.0f;
    // Wraps at the end of the ring: after slot 119 the next sample goes to slot 0 and overwrites
    // the oldest one.
    historyNext = (historyNext + 1) % kHistory;
}

// Records the rectangle of the window being built, so it must be called between Begin and End. A
// window at (8, 8) sized 300 by 380 is stored as (8, 8) to (308, 388).
void EditorView::Impl::NoteWindow() {
    if (windowCount < kWindowCount) {
        const ImVec2 pos = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        windowMin[windowCount] = pos;
        windowMax[windowCount] = ImVec2(pos.x + size.x, pos.y + size.y);
        ++windowCount;
    }
}

void EditorView::Impl::Draw() {
    // Runs before the open test, so the graphs already hold recent frames when the editor is
    // opened.
    Sample();
    if (!open || !backendsReady) {
        // Drops the old rectangles, so that after reopening no press is claimed for a window that
        // has not been drawn again.
        windowCount = 0;
        return;
    }
    ContextScope scope(context);
    const Screen& screen = Screen::Of(engine);
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    // The backends' NewFrame calls come first because they fill in display size, time step and
    // mouse. The lines below then replace some of those values, and ImGui::NewFrame reads the
    // result; an override placed after it would come a frame late.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // Laid out in screen points (the render resolution), drawn into the overlay target at
    // the window's pixels; the mouse is mapped into screen points the same way.
    io.DisplaySize = ImVec2(width, height);
    const Vec2 scale = screen.OverlayScale();
    io.DisplayFramebufferScale = ImVec2(scale.x, scale.y);
    // ImGui requires a positive time step, so a zero step is raised to a tenth of a millisecond.
    io.DeltaTime = std::max(io.DeltaTime, 1e-4f);
    // An invalid position means the mouse is not available to the window; it is left as it is, so
    // no widget is hovered. Otherwise the window position becomes screen points with y turned
    // downwards, to match DisplaySize.
    if (ImGui::IsMousePosValid(&io.MousePos)) {
        int mx = 0;
        int my = 0;
        SDL_GetMouseState(&mx, &my);
        const Vec2 p =
            screen.WindowToScreenPoint(Vec2(static_cast<float>(mx), static_cast<float>(my)));
        io.MousePos = ImVec2(p.x, height - p.y);
    }
    ImGui::NewFrame();
    windowCount = 0;
    const float margin = 8.0f;
    // About a quarter of the width within fixed limits: 1280 gives 307.2, 800 would give 192 and
    // is raised to 240, and 1920 would give 460.8 and is cut to 420.
    const float side = std::clamp(width * 0.24f, 240.0f, 420.0f);
    const float frameHeight = std::min(316.0f, height * 0.44f);
    // The three margins are the gaps above, between and below the two left windows. At height 720
    // the frame window takes 316 and the hierarchy 720 - 316 - 24 = 380, so it ends at 388 and the
    // frame window starts at 396.
    DrawHierarchy(margin, margin, side, height - frameHeight - 3.0f * margin);
    DrawFrame(margin, height - frameHeight - margin, side * 1.3f, frameHeight);
    DrawInspector(width - side * 1.25f - margin, margin, side * 1.25f,
                  std::min(height - 2.0f * margin, height * 0.8f));
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void EditorView::Impl::DrawHierarchy(float x, float y, float width, float height) {
    // FirstUseEver places the window once and then leaves it where the user drags it. No layout
    // file is kept, so each run starts from this layout again.
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Hierarchy")) {
        ImGui::TextDisabled("%s", engine.scene().name().c_str());
        for (const auto& object : engine.scene().objects()) {
            // Only roots are started here; DrawNode reaches the children through their parents, so
            // listing them here too would show them twice.
            if (object->transform().parent() == nullptr && !object->IsDestroying()) {
                DrawNode(*object);
            }
        }
    }
    // Both calls stand outside the if because ImGui needs End even when Begin returns false for a
    // collapsed window, and NoteWindow needs the window to be still current.
    NoteWindow();
    ImGui::End();
}

// Draws one object and, when its node is open, its children by recursion. The object's address is
// the ImGui identifier: every node uses the same "##active" and "node" labels, and two objects may
// share a name.
void EditorView::Impl::DrawNode(GameObject& object) {
    ImGui::PushID(&object);
    bool active = object.activeSelf();
    if (ImGui::Checkbox("##active", &active)) {
        object.SetActive(active);
    }
    ImGui::SameLine();
    const bool hasChildren = object.transform().childCount() > 0;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow |
                               ImGuiTreeNodeFlags_OpenOnDoubleClick |
                               ImGuiTreeNodeFlags_SpanAvailWidth;
    if (!hasChildren) {
        // A leaf still reports itself as open, but with NoTreePushOnOpen it pushes nothing. That
        // is why the children and TreePop below depend on hasChildren as well as on opened;
        // popping for a leaf would unbalance ImGui's stack.
        flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    }
    if (selected.Get() == &object) {
        flags |= ImGuiTreeNodeFlags_Selected;
    }
    // Looks at the whole chain of parents, unlike the checkbox, which shows the object's own flag.
    // A child with a ticked box is therefore still dimmed under an inactive parent.
    const bool dim = !object.activeInHierarchy();
    if (dim) {
        ImGui::PushStyleColor(ImGuiCol_Text, kInactiveText);
    }
    const bool opened = ImGui::TreeNodeEx("node", flags, "%s", object.name.c_str());
    if (dim) {
        ImGui::PopStyleColor();
    }
    // A click on the arrow opens or closes the node and must not change the selection as well.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
        selected = &object;
    }
    if (opened && hasChildren) {
        for (Transform* child : object.transform().children()) {
            if (!child->gameObject().IsDestroying()) {
                DrawNode(child->gameObject());
            }
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void EditorView::Impl::DrawInspector(float x, float y, float width, float height) {
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        GameObject* object = selected.Get();
        if (object == nullptr) {
            ImGui::TextDisabled("Select an object in the hierarchy.");
        } else {
            bool active = object->activeSelf();
            if (ImGui::Checkbox("##active", &active)) {
                object->SetActive(active);
            }
            ImGui::SameLine();
            ImGui::TextUnformatted(object->name.c_str());
            ImGui::TextDisabled("tag %s, layer %d", object->tag().c_str(), object->layer());
            DrawTransform(object->transform());
            int index = 0;
            for (const auto& component : object->components()) {
                if (!component->IsDestroying()) {
                    DrawComponent(*component, index);
                }
                // Counts skipped components too, so the index, which serves as the ImGui
                // identifier, does not shift for later components while one is being destroyed.
                ++index;
            }
        }
    }
    NoteWindow();
    ImGui::End();
}

// Edits the local values, relative to the parent, and writes back only what a drag has changed.
// Each DragFloat3 gets the address of x and reads three floats from there, so it relies on x, y
// and z lying next to each other.
void EditorView::Impl::DrawTransform(Transform& transform) {
    if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        return;
    }
    Vec3 position = transform.localPosition();
    if (ImGui::DragFloat3("position", &position.x, 0.05f)) {
        transform.SetLocalPosition(position);
    }
    // The angles are derived from the stored rotation on each draw, so after an edit they can come
    // back as a different triple that describes the same rotation.
    Vec3 euler = ToEuler(transform.localRotation());
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) {
        transform.SetLocalEulerAngles(euler);
    }
    Vec3 scale = transform.localScale();
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) {
        transform.SetLocalScale(scale);
    }
}

// The index keeps the headers apart when an object has two components of the same type, since
// their labels are then equal.
void EditorView::Impl::DrawComponent(Component& component, int index) {
    ImGui::PushID(index);
    const std::string_view type = component.TypeName();
    char label[128];
    // A string_view need not end in a NUL, so its length is passed as the precision; a name longer
    // than 127 characters is cut.
    std::snprintf(label, sizeof(label), "%.*s", static_cast<int>(type.size()), type.data());
    // The overlap flag lets the enabled checkbox, drawn on top of the header at its right end,
    // take its own clicks. Only a Behaviour gets that checkbox.
    const bool opened = ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_AllowItemOverlap);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ImGui::GetFrameHeight());
        bool enabled = behaviour->enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) {
            behaviour->SetEnabled(enabled);
        }
    }
    if (opened) {
        // One FieldEditor serves all components: the rows are rebuilt for this component on each
        // draw and must be used before the next open component is inspected.
        fields.Inspect(component);
        if (fields.rows().empty()) {
            ImGui::TextDisabled("no fields");
        }
        for (std::size_t i = 0; i < fields.rows().size(); ++i) {
            ImGui::PushID(static_cast<int>(i));
            DrawField(fields.rows()[i]);
            ImGui::PopID();
        }
    }
    ImGui::PopID();
}

// Draws one row by field kind and writes to the field only when the widget reports a change. The
// value widgets share the label "##v", so the caller must have pushed an identifier for the row.
void EditorView::Impl::DrawField(const FieldEditor::Row& row) {
    using FE = FieldEditor;
    char name[96];
    // Array elements carry an index from 0 and are labelled by it, such as [0] or [3]; a negative
    // index marks a named field.
    if (row.index >= 0) {
        std::snprintf(name, sizeof(name), "[%d]", row.index);
    } else {
        std::snprintf(name, sizeof(name), "%s", row.name);
    }
    // Name on the left (indented by depth), value on the right.
    const float indent = 12.0f * static_cast<float>(row.depth);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(name);
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x * 0.45f);
    // A tiny negative width is ImGui's way of saying "up to the right edge"; zero would mean the
    // default width.
    ImGui::SetNextItemWidth(-FLT_MIN);
    // An open-ended range is narrowed to plus or minus 1e9, which a float holds exactly and an int
    // can hold too, so the casts to int for DragInt stay in range for such a field.
    const auto lo = static_cast<float>(std::max(row.attrs.min, -1e9));
    const auto hi = static_cast<float>(std::min(row.attrs.max, 1e9));
    switch (row.type->kind) {
        case FieldKind::Bool: {
            bool value = FE::GetBool(row);
            if (ImGui::Checkbox("##v", &value)) {
                FE::SetBool(row, value);
            }
            break;
        }
        case FieldKind::Int:
        case FieldKind::Enum: {
            int value = FE::GetInt(row);
            // An enum is edited as its plain number, with no range applied; only the Int kind is
            // given the row's limits.
            const bool changed = row.type->kind == FieldKind::Enum
                                     ? ImGui::InputInt("##v", &value)
                                     : ImGui::DragInt("##v", &value, 0.2f, static_cast<int>(lo),
                                                      static_cast<int>(hi));
            if (changed) {
                FE::SetInt(row, value);
            }
            break;
        }
        case FieldKind::Float: {
            float value = FE::GetFloat(row);
            if (ImGui::DragFloat("##v", &value, 0.01f, lo, hi, "%.3f")) {
                FE::SetFloat(row, value);
            }
            break;
        }
        case FieldKind::String: {
            std::snprintf(textBuffer, sizeof(textBuffer), "%s", FE::GetString(row).c_str());
            if (ImGui::InputText("##v", textBuffer, sizeof(textBuffer))) {
                FE::SetString(row, textBuffer);
            }
            break;
        }
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            float v[4] = {};
            // GetVector returns how many of the four floats it filled, and that count chooses the
            // widget: 2 or 3, anything else being drawn as four.
            const int n = FE::GetVector(row, v);
            const bool changed = n == 2   ? ImGui::DragFloat2("##v", v, 0.01f, lo, hi)
                                 : n == 3 ? ImGui::DragFloat3("##v", v, 0.01f, lo, hi)
                                          : ImGui::DragFloat4("##v", v, 0.01f, lo, hi);
            if (changed) {
                FE::SetVector(row, v);
            }
            break;
        }
        case FieldKind::Color: {
            float v[4] = {};
            FE::GetVector(row, v);
            if (ImGui::ColorEdit4("##v", v, ImGuiColorEditFlags_Float)) {
                FE::SetVector(row, v);
            }
            break;
        }
        case FieldKind::Quat: {
            Vec3 euler = FE::GetEuler(row);
            if (ImGui::DragFloat3("##v", &euler.x, 0.5f)) {
                FE::SetEuler(row, euler);
            }
            break;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* target = FE::GetTarget(row);
            GameObject* object = nullptr;
            // The target may be a component or an object, and a component stands for the object it
            // sits on. Both casts give null for a null target, which is then shown as None with
            // the type the field expects.
            if (auto* component = dynamic_cast<Component*>(target)) {
                object = &component->gameObject();
            } else {
                object = dynamic_cast<GameObject*>(target);
            }
            if (object == nullptr) {
                ImGui::TextDisabled("None (%s)", row.type->typeName);
            } else if (ImGui::Selectable(object->name.c_str())) {
                // Clicking a reference jumps to its object. The inspector took its own pointer at
                // the start, so it finishes drawing the old object and shows the new one on the
                // next draw.
                selected = object;
            }
            break;
        }
        case FieldKind::Asset: {
            const std::shared_ptr<Asset> asset = row.type->getAsset(row.field);
            if (asset == nullptr) {
                ImGui::TextDisabled("None");
            } else {
                ImGui::TextUnformatted(asset->path.empty() ? "(built in)" : asset->path.c_str());
            }
            break;
        }
        case FieldKind::Record:
            ImGui::TextDisabled("record");
            break;
        case FieldKind::Array:
            ImGui::TextDisabled("%zu items", FE::ArraySize(row));
            break;
    }
}

void EditorView::Impl::DrawFrame(float x, float y, float width, float height) {
    ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame")) {
        // Read once for the whole row, so the button's label, its action and the disabled state
        // agree even in the draw where the pause changes.
        const bool paused = Paused();
        if (ImGui::Button(paused ? "Resume" : "Pause")) {
            SetPaused(!paused);
        }
        ImGui::SameLine();
        ImGui::BeginDisabled(!paused);
        if (ImGui::Button("Step")) {
            StepOnce();
        }
        ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::Text("frame %d", engine.time().frameCount);
        if (Renderer* renderer = Renderer::Find(engine)) {
            bool gizmos = renderer->gizmosVisible();
            if (ImGui::Checkbox("Gizmos", &gizmos)) {
                renderer->SetGizmosVisible(gizmos);
            }
            ImGui::SameLine();
        }
        ImGui::Checkbox("Colliders", &layers.colliders);
        ImGui::SameLine();
        ImGui::Checkbox("Navigation", &layers.navigation);

        // Newest sample last; the total sets the scale shared by every section's graph.
        const int newest = (historyNext + kHistory - 1) % kHistory;
        const float* total = history[FrameTimings::kSectionCount];
        // The floor of 1 ms keeps the scale from collapsing to zero height while the ring is still
        // empty, and stops very short frames from filling the graph.
        const float peak = std::max(*std::max_element(total, total + kHistory), 1.0f);
        char overlay[64];
        std::snprintf(overlay, sizeof(overlay), "Frame %.2f ms", total[newest]);
        const float plotWidth = ImGui::GetContentRegionAvail().x;
        ImGui::PlotLines("##total", total, kHistory, historyNext, overlay, 0.0f, peak,
                         ImVec2(plotWidth, 40.0f));
        for (int s = 0; s < FrameTimings::kSectionCount; ++s) {
            ImGui::PushID(s);
            std::snprintf(overlay, sizeof(overlay), "%s %.2f ms", FrameTimings::Name(s),
                          history[s][newest]);
            ImGui::PlotLines("##section", history[s], kHistory, historyNext, overlay, 0.0f, peak,
                             ImVec2(plotWidth, 18.0f));
            ImGui::PopID();
        }
    }
    NoteWindow();
    ImGui::End();
}

// Sets up the context first and registers the callbacks last, since these use it. They capture
// this and go through impl, so the view must stay at its address until the destructor has removed
// them.
EditorView::EditorView(Engine& engine) : impl(std::make_unique<Impl>(engine)) {
    Impl& m = *impl;
    Input& input = Input::Of(engine);  // its input step runs before ours
    {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        m.context = ImGui::CreateContext();
        ImGui::SetCurrentContext(m.context);
        ImGuiIO& io = ImGui::GetIO();
        // Null file names stop ImGui from reading or writing its layout and log files. The cursor
        // flag keeps the SDL backend from changing the mouse cursor.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        ImGui::StyleColorsDark();
        ImGuiStyle& style = ImGui::GetStyle();
        style.WindowRounding = 4.0f;
        style.Colors[ImGuiCol_WindowBg].w = 0.86f;
        const std::string font = FindFont("DejaVu Sans", "DejaVu Sans");
        ImFontConfig config;
        config.OversampleH = 2;
        // The built-in font is the fallback both when no font file was found and when the file
        // could not be loaded.
        if (font.empty() ||
            io.Fonts->AddFontFromFileTTF(font.c_str(), kFontSize, &config) == nullptr) {
            io.Fonts->AddFontDefault();
        }
        m.backendsReady =
            ImGui_ImplSDL2_InitForOpenGL(m.events.nativeWindow(), m.events.glContext()) &&
            ImGui_ImplOpenGL3_Init(gl::kImGuiGlslVersion);
        if (!m.backendsReady) {
            Log::Error("editor: the editor view could not start; F1 does nothing");
        }
        // Puts the caller's context back, so creating the editor does not redirect the ImGui calls
        // of other code.
        ImGui::SetCurrentContext(previous);
    }
    m.listenerId = m.events.AddListener([this](const SDL_Event& e) { return impl->OnEvent(e); },
                                        kListenerOrder);
    m.pointerHandlerId = input.AddPointerHandler(
        [this](const Pointer& pointer) { return impl->OverWindow(pointer.position); },
        kPointerOrder);
    m.inputHookId = engine.AddHook(FramePhase::Input, [this] {
        Impl& s = *impl;
        // A live F1 was already consumed by OnEvent, so it does not toggle a second time here. The
        // toggle comes before the step test: closing clears stepPending, and the game then runs on
        // instead of being paused again.
        if (Input::Of(s.engine).GetKeyDown(KeyCode::F1)) {
            s.Toggle();  // a script's or a replay's F1
        }
        if (s.stepPending) {
            // The single frame runs now; the loop pauses again before the next one.
            s.stepPending = false;
            s.engine.SetPauseReason(kPauseReason, true);
        }
    });
    // Without a renderer nothing registers Draw, so no window is shown and no timings are sampled.
    if (Renderer* renderer = Renderer::Find(engine)) {
        m.overlayId = renderer->AddOverlayPass([this] { impl->Draw(); }, kOverlayOrder);
        m.gizmoSourceId = renderer->AddGizmoSource([this](GizmoDrawer& gizmos) {
            if (impl->open) {
                GizmoDebugDraw::DrawWorlds(impl->engine, gizmos, impl->layers);
            }
        });
    }
}

// Removes the callbacks before the ImGui context goes, as they reach into it and into impl.
// Renderer, WindowEvents and Input are looked up again and skipped when the lookup finds none.
EditorView::~EditorView() {
    Impl& m = *impl;
    m.engine.RemoveHook(m.inputHookId);
    if (Renderer* renderer = Renderer::Find(m.engine)) {
        renderer->RemoveOverlayPass(m.overlayId);
        renderer->RemoveGizmoSource(m.gizmoSourceId);
    }
    if (auto* events = m.engine.FindExtension<WindowEvents>()) {
        events->RemoveListener(m.listenerId);
    }
    // A view destroyed while paused would otherwise leave the engine held under a reason that
    // nobody is left to lift.
    m.engine.SetPauseReason(kPauseReason, false);
    if (Input* input = m.engine.FindExtension<Input>()) {
        input->RemovePointerHandler(m.pointerHandlerId);
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The backends keep their state in the current context, so ours must be current for their
    // shutdown, and that shutdown must come before DestroyContext.
    ImGui::SetCurrentContext(m.context);
    if (m.backendsReady) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(m.context);
    // If our own context was the current one, null is set instead, so that no pointer to the
    // destroyed context stays behind.
    ImGui::SetCurrentContext(previous == m.context ? nullptr : previous);
}

void EditorView::SetOpen(bool open) {
    impl->SetOpen(open);
}

bool EditorView::IsOpen() const {
    return impl->open;
}

// Works with the editor closed as well; a pause set that way stays until it is lifted here or the
// editor is opened and closed again.
void EditorView::SetPaused(bool paused) {
    impl->SetPaused(paused);
}

// Reports the editor's own pause only, and is false between StepOnce and the input phase that
// restores the pause.
bool EditorView::IsPaused() const {
    return impl->Paused();
}

void EditorView::StepOnce() {
    impl->StepOnce();
}

}  // namespace engine
