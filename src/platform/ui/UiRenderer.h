#pragma once
// Draws the UI of a windowed run with Dear ImGui draw lists, as an overlay pass after the 3D
// scene, at the window's own pixels (the layout's screen points scaled by
// Screen::OverlayScale): graphics' meshes (sprites as textures), labels with DejaVu Sans / DejaVu
// Sans Bold and a CJK font merged in for the Chinese (and other CJK) characters the labels use, and
// the on-screen sticks. Fonts are found through fontconfig; a missing font is one error line and
// the built-in font stands in.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/ScreenRect.h"

struct ImFont;
struct ImDrawList;
struct ImVec2;

namespace engine {

class Engine;
class Graphic;
class Joystick;
class Label;
class Sprite;
class RectTransform;
class Ui;

class UiRenderer {
  public:
    // Needs the window's GL context current (the renderer's overlay pass runs with it).
    UiRenderer(Engine& engine, Ui& ui);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw();

  private:
    bool NoteGlyphs(const std::string& text);
    void BuildFonts();
    unsigned TextureFor(const Sprite& sprite);
    void DrawMesh(ImDrawList& list, Graphic& graphic, float dim);
    void DrawLabel(ImDrawList& list, Label& label);
    void DrawStick(ImDrawList& list, const Joystick& stick);
    // The outline of a button chosen by keyboard or gamepad.
    void DrawHighlight(ImDrawList& list, const RectTransform& rect);
    // A screen point (origin bottom-left, y up) as a pixel of the overlay (ImGui's: origin
    // top-left, y down).
    ImVec2 ToPixels(Vec2 screenPoint) const;

    Engine& engine;
    Ui& ui;
    bool backendsReady = false;
    bool fontsBuilt = false;
    std::string regularPath;
    std::string boldPath;
    std::string cjkPath;
    std::vector<ScreenRect> panels;       // this frame's screen-space panels (Ui::ScreenPanelRects)
    std::set<std::uint32_t> extraGlyphs;  // beyond Latin-1, collected from label texts
    std::vector<std::uint16_t> latinRanges;
    std::vector<std::uint16_t> cjkRanges;
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
    std::map<const Sprite*, unsigned> textures;
    float screenHeight = 0.0f;        // screen points, this frame
    Vec2 pixelsPerPoint{1.0f, 1.0f};  // overlay pixels per screen point, this frame
};

}  // namespace engine
