/*
 * Turns the running UI into ImGui draw commands, once per call of Draw. The constructor starts the
 * two ImGui backends, looks up the fonts and collects characters from label texts. Draw then sets
 * the screen height and pixel scale that ToPixels reads, rebuilds the font atlas if a label
 * brought a new character, and walks the Ui's elements in order, so later ones land on top. Each
 * running graphic goes to DrawLabel or DrawMesh, and highlights and sticks follow their own
 * element's graphics. Geometry is worked out in screen points first and becomes overlay pixels
 * through ToPixels.
 */
#include "platform/ui/UiRenderer.h"

// Sections, in order: font lookup, UTF-8 decoding and colours; construction and teardown (the
// ImGui context and its backends); fonts and glyph ranges (NoteGlyphs, BuildFonts); sprite
// textures; drawing a graphic's mesh, a label (laid out, outlined), a button's highlight and a
// stick, each scaled from screen points into the overlay's pixels (ToPixels); the frame (Draw).

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include "platform/render/GlDialect.h"

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Ui.h"

namespace engine {
namespace {

// Glyphs are rasterised once at this size and scaled when drawn.
constexpr float kAtlasFontSize = 40.0f;
// Eight directions (unit length on the axes, ~0.7 on the diagonals) the outline is stamped in.
constexpr float kOutlineOffsets[8][2] = {{-1.0f, 0.0f}, {1.0f, 0.0f},   {0.0f, -1.0f},
                                         {0.0f, 1.0f},  {-0.7f, -0.7f}, {0.7f, -0.7f},
                                         {-0.7f, 0.7f}, {0.7f, 0.7f}};

// An empty result stands for a missing font: BuildFonts then takes the built-in face, or skips the
// merge in the CJK case. The error names the pattern if the lookup gave nothing, otherwise the
// path that does not exist.
std::string RequireFont(const char* pattern, const char* family, const char* what) {
    std::string path = FindFont(pattern, family);
    if (path.empty() || !std::filesystem::exists(path)) {
        Log::Error(std::string("ui: font ") + what + " not found (" +
                   (path.empty() ? std::string("fontconfig has no ") + pattern : path) +
                   "); using the built-in font");
        return {};
    }
    return path;
}

// Decodes one UTF-8 character at `i`, advancing it; U+FFFD for a broken sequence.
std::uint32_t NextCodepoint(const std::string& s, std::size_t& i) {
    // The index moves on before any check, so a loop over broken text still ends.
    const auto byte = static_cast<unsigned char>(s[i++]);
    int extra = 0;
    std::uint32_t cp = byte;
    if (byte >= 0xF0) {
        extra = 3;
        cp = byte & 0x07u;
    } else if (byte >= 0xE0) {
        extra = 2;
        cp = byte & 0x0Fu;
    } else if (byte >= 0xC0) {
        extra = 1;
        cp = byte & 0x1Fu;
    } else if (byte >= 0x80) {
        // A continuation byte with no lead byte before it.
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it and a good character
        // after a cut-off one survives.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) {
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E4 BD A0 starts as 4, becomes 0x13D, then 0x4F60.
        cp = (cp << 6u) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

// The factor dim scales red, green and blue; alpha stays as it is, so dimming never makes a colour
// more transparent.
ImU32 ToImColor(const Color& c, float dim = 1.0f) {
    const Color32 c32 = Color32::FromColor({c.r * dim, c.g * dim, c.b * dim, c.a});
    return IM_COL32(c32.r, c32.g, c32.b, c32.a);
}

}  // namespace

UiRenderer::UiRenderer(Engine& owner, Ui& uiSystem) : engine(owner), ui(uiSystem) {
    WindowEvents& events = WindowEvents::Of(engine);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null file names ImGui writes neither a settings file nor a log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // The OpenGL backend is started only if the SDL one succeeded. On failure the object stays
    // usable, but Draw returns at once.
    backendsReady = ImGui_ImplSDL2_InitForOpenGL(events.nativeWindow(), events.glContext()) &&
                    ImGui_ImplOpenGL3_Init(gl::kImGuiGlslVersion);
    if (!backendsReady) {
        Log::Error("ui: the UI renderer could not start; the UI is not drawn");
    }
    regularPath = RequireFont("DejaVu Sans", "DejaVu Sans", "DejaVu Sans");
    boldPath = RequireFont("DejaVu Sans:bold", "DejaVu Sans", "DejaVu Sans Bold");
    cjkPath = RequireFont("WenQuanYi Micro Hei", nullptr, "for Chinese text");
    // Every label of the scene, shown or not, so the first frame has its glyphs.
    for (const auto& object : engine.scene().objects()) {
        for (const Label* label : object->GetComponents<Label>()) {
            NoteGlyphs(label->text);
        }
    }
}

// Needs the GL context current for the texture deletes. The backends shut down before
// DestroyContext because they keep their state in the ImGui context.
UiRenderer::~UiRenderer() {
    for (const auto& [sprite, texture] : textures) {
        glDeleteTextures(1, &texture);
    }
    if (backendsReady) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

// Returns true if the text holds at least one character not seen before, which tells Draw that the
// atlas must be rebuilt.
bool UiRenderer::NoteGlyphs(const std::string& text) {
    bool added = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = NextCodepoint(text, i);
        // Characters up to 0xFF are in ImGui's default ranges already, and those above 0xFFFF do
        // not fit the 16-bit range tables.
        if (cp > 0xFF && cp <= 0xFFFF) {
            // The insert stands left of the || so that it runs even when an earlier character was
            // new.
            added = extraGlyphs.insert(cp).second || added;
        }
    }
    return added;
}

// Builds the whole atlas anew, since glyphs are not added to an existing one. It must run outside
// an ImGui frame, because the atlas is locked between NewFrame and Render.
void UiRenderer::BuildFonts() {
    ImGuiIO& io = ImGui::GetIO();
    if (fontsBuilt && backendsReady) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
    }
    // This frees the old fonts, so regular and bold point at nothing valid until they are set
    // again below.
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder latin;
    latin.AddRanges(io.Fonts->GetGlyphRangesDefault());
    ImFontGlyphRangesBuilder cjk;
    // Pairs of first and last character, ended by a zero.
    static const ImWchar kPunctuation[] = {0x2000, 0x206F, 0x3000, 0x30FF, 0xFF00, 0xFFEF, 0};
    cjk.AddRanges(kPunctuation);
    // The extra characters are asked of both faces: the main face supplies those it has, and the
    // merged CJK face fills in the rest.
    for (std::uint32_t cp : extraGlyphs) {
        latin.AddChar(static_cast<ImWchar>(cp));
        cjk.AddChar(static_cast<ImWchar>(cp));
    }
    ImVector<ImWchar> built;
    latin.BuildRanges(&built);
    // Kept in members because ImGui stores the pointer to the ranges and reads it as late as
    // Build; a local buffer would be gone or overwritten by then.
    latinRanges.assign(built.begin(), built.end());
    built.clear();
    cjk.BuildRanges(&built);
    cjkRanges.assign(built.begin(), built.end());

    auto addFace = [&](const std::string& path) -> ImFont* {
        ImFont* font = nullptr;
        if (!path.empty()) {
            ImFontConfig config;
            config.OversampleH = 2;
            font = io.Fonts->AddFontFromFileTTF(path.c_str(), kAtlasFontSize, &config,
                                                latinRanges.data());
        }
        if (font == nullptr) {
            ImFontConfig config;
            config.SizePixels = kAtlasFontSize;
            font = io.Fonts->AddFontDefault(&config);
        }
        // MergeMode adds to the font added last, so this has to follow directly on the main face,
        // and it is repeated for regular and bold.
        if (!cjkPath.empty()) {
            ImFontConfig merge;
            merge.MergeMode = true;
            merge.OversampleH = 1;
            io.Fonts->AddFontFromFileTTF(cjkPath.c_str(), kAtlasFontSize, &merge, cjkRanges.data());
        }
        return font;
    };
    regular = addFace(regularPath);
    bold = addFace(boldPath);
    // Build rasterises the glyphs on the CPU; the upload after it needs the finished pixels.
    io.Fonts->Build();
    if (backendsReady) {
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
    fontsBuilt = true;
}

// Uploads a sprite on first use and finds it by address afterwards, so pixels changed later do not
// reach the texture. The textures live until the destructor.
unsigned UiRenderer::TextureFor(const Sprite& sprite) {
    if (auto it = textures.find(&sprite); it != textures.end()) {
        return it->second;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprite.pixels.data());
    textures[&sprite] = texture;
    return texture;
}

void UiRenderer::DrawMesh(ImDrawList& list, Graphic& graphic, float dim) {
    const MeshBuilder& mesh = graphic.Mesh();
    const RectTransform* rect = graphic.rectTransform();
    const Canvas* canvas = graphic.canvas();
    if (rect == nullptr || canvas == nullptr || mesh.indices().empty() || !mesh.IsValid()) {
        return;
    }
    const Vec2 origin = rect->PivotPosition();
    std::vector<ImVec2> points;
    points.reserve(mesh.vertices().size());
    for (const UIVertex& v : mesh.vertices()) {
        // Mesh vertices are relative to the pivot. If a single one has no screen position the
        // whole mesh is dropped, and this happens before anything is reserved in the draw list.
        const auto p = canvas->ToScreen(origin + Vec2(v.position.x, v.position.y));
        if (!p) {
            return;
        }
        points.push_back(ToPixels(*p));
    }
    // Graphics other than images, and images without a sprite, are drawn with the font atlas and
    // its white pixel, which leaves the plain vertex colour.
    const auto* image = dynamic_cast<const Image*>(&graphic);
    const Sprite* sprite = image != nullptr ? image->activeSprite() : nullptr;
    const ImTextureID texture =
        sprite != nullptr && !sprite->pixels.empty()
            ? reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(TextureFor(*sprite)))
            : ImGui::GetIO().Fonts->TexID;
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    list.PushTextureID(texture);
    // The writes below must match these counts exactly, one per point and one per index, or the
    // draw list is left with unfilled entries.
    list.PrimReserve(static_cast<int>(mesh.indices().size()), static_cast<int>(points.size()));
    // Mesh indices start at 0 but the draw list is shared: with 100 vertices already there, index
    // 2 becomes 102. Read after PrimReserve, which may restart the numbering, and before the
    // vertex writes, which advance it.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const UIVertex& v = mesh.vertices()[i];
        const ImVec2 uv = sprite != nullptr ? ImVec2(v.uv0.x, v.uv0.y) : white;
        // A highlighted 200 gives 260 and is capped at 255, where a plain cast to a byte would
        // wrap; a pressed 200 gives 150.
        const auto shade = [dim](std::uint8_t c) {
            return std::min(255, static_cast<int>(static_cast<float>(c) * dim));
        };
        list.PrimWriteVtx(
            points[i], uv,
            IM_COL32(shade(v.color.r), shade(v.color.g), shade(v.color.b), v.color.a));
    }
    for (int index : mesh.indices()) {
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + index));
    }
    list.PopTextureID();
}

// Works in three steps: find the scale from UI units to pixels, measure each run to get line
// widths and heights, then place the lines by alignment and draw them.
void UiRenderer::DrawLabel(ImDrawList& list, Label& label) {
    const RectTransform* rect = label.rectTransform();
    const Canvas* canvas = label.canvas();
    if (rect == nullptr || canvas == nullptr || label.text.empty()) {
        return;
    }
    const UiRect canvasRect = rect->CanvasRect();
    const auto area = canvas->ToScreen(canvasRect);
    if (!area) {
        return;
    }
    if (canvas->IsWorldSpace() &&
        std::any_of(panels.begin(), panels.end(),
                    [&area](const ScreenRect& panel) { return Ui::Overlaps(*area, panel); })) {
        return;
    }
    // Screen points per UI unit where the label is (world-space canvases shrink with
    // distance); the fitting below works in those.
    float scale = canvas->ScaleFactor();
    // A rectangle 200 units wide that covers 100 points gives 0.5. Height serves when the width is
    // zero, and the canvas's own factor when both are.
    if (canvasRect.width > 0.0f) {
        scale = area->width() / canvasRect.width;
    } else if (canvasRect.height > 0.0f) {
        scale = area->height() / canvasRect.height;
    }
    struct Piece {
        // Points into the lines vector, which therefore must not change once pieces are made; the
        // fitted lines are moved in before that.
        const TextRun* run;
        ImFont* font;
        float size;
        float width;
    };
    std::vector<TextLine> lines = label.Lines();
    if (label.wrap || label.fit) {
        // Laid out in UI units: text widths grow linearly with the size.
        TextLayout::Result fitted =
            TextLayout::Fit(lines, Vec2(canvasRect.width, canvasRect.height), label.wrap, label.fit,
                            label.fontSize, [this](std::string_view text, const TextStyle& style) {
                                ImFont* font = style.bold ? bold : regular;
                                return font
                                    ->CalcTextSizeA(style.size, FLT_MAX, 0.0f, text.data(),
                                                    text.data() + text.size())
                                    .x;
                            });
        lines = std::move(fitted.lines);
        // Folding the fit into the scale makes run sizes, blank lines and the outline shrink
        // together.
        scale *= fitted.scale;
    }
    // From here on, pixels of the overlay.
    scale *= pixelsPerPoint.y;
    std::vector<std::vector<Piece>> laid(lines.size());
    std::vector<float> widths(lines.size(), 0.0f);
    std::vector<float> heights(lines.size(), label.fontSize * scale);
    float total = 0.0f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // A blank line has no run to measure, so it takes the label's own font size and still
        // spaces the text.
        float height = lines[l].empty() ? label.fontSize * scale : 0.0f;
        for (const TextRun& run : lines[l]) {
            ImFont* font = run.style.bold ? bold : regular;
            const float size = run.style.size * scale;
            const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, run.text.c_str()).x;
            laid[l].push_back({&run, font, size, width});
            widths[l] += width;
            // The tallest run sets the line: with runs of 20 and 30 pixels the height is 30, and
            // the smaller run is drawn 10 lower.
            height = std::max(height, size);
        }
        heights[l] = height;
        total += height;
    }
    const float outline = label.outlineWidth * scale;
    // Alignment 5, for example, gives column 2 and row 1: right, middle.
    const int column = static_cast<int>(label.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(label.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const ImVec2 topLeft = ToPixels(Vec2(area->min.x, area->max.y));
    const ImVec2 bottomRight = ToPixels(Vec2(area->max.x, area->min.y));
    const float top = topLeft.y;
    const float bottom = bottomRight.y;
    // With top 100, bottom 200 and 40 pixels of text, the middle row starts at 130. Text taller
    // than its box spills over equally at both ends there.
    float y = row == 0 ? top : (row == 1 ? (top + bottom - total) * 0.5f : bottom - total);
    for (std::size_t l = 0; l < laid.size(); ++l) {
        float x = column == 0 ? topLeft.x
                              : (column == 1 ? (topLeft.x + bottomRight.x - widths[l]) * 0.5f
                                             : bottomRight.x - widths[l]);
        for (const Piece& piece : laid[l]) {
            // Runs of one line share its baseline.
            const ImVec2 at(x, y + heights[l] - piece.size);
            if (outline > 0.0f) {
                Color rim = label.outlineColor;
                // The rim fades together with its run. It is stamped before the fill, so the text
                // covers the inner part.
                rim.a *= piece.run->style.color.a;
                const ImU32 rimColor = ToImColor(rim);
                for (const auto& offset : kOutlineOffsets) {
                    list.AddText(piece.font, piece.size,
                                 ImVec2(at.x + offset[0] * outline, at.y + offset[1] * outline),
                                 rimColor, piece.run->text.c_str());
                }
            }
            list.AddText(piece.font, piece.size, at, ToImColor(piece.run->style.color),
                         piece.run->text.c_str());
            x += piece.width;
        }
        y += heights[l];
    }
}

// At screen height 720 and 1.5 pixels per point, the point (100, 700) becomes (150, 30). The
// result is right only after Draw has set both values for the frame.
ImVec2 UiRenderer::ToPixels(Vec2 screenPoint) const {
    return {screenPoint.x * pixelsPerPoint.x, (screenHeight - screenPoint.y) * pixelsPerPoint.y};
}

void UiRenderer::DrawHighlight(ImDrawList& list, const RectTransform& rect) {
    const auto area = ui.ScreenRectOf(rect);
    if (!area) {
        return;
    }
    const ImVec2 topLeft = ToPixels(Vec2(area->min.x, area->max.y));
    const ImVec2 bottomRight = ToPixels(Vec2(area->max.x, area->min.y));
    const float thickness = std::max(2.0f, (bottomRight.y - topLeft.y) * 0.05f);
    const float inset = thickness * 0.5f;
    list.AddRect(ImVec2(topLeft.x + inset, topLeft.y + inset),
                 ImVec2(bottomRight.x - inset, bottomRight.y - inset), IM_COL32(255, 255, 255, 235),
                 0.0f, 0, thickness);
}

void UiRenderer::DrawStick(ImDrawList& list, const Joystick& stick) {
    const auto area = stick.ScreenArea();
    if (!area) {
        return;
    }
    const Vec2 center = area->center();
    // Half the smaller side, so the circle fits an area that is not square.
    const float radius =
        0.5f * std::min(area->width() * pixelsPerPoint.x, area->height() * pixelsPerPoint.y);
    const bool holding = stick.IsHolding();
    // The player's stick opacity scales every part.
    const float opacity = std::clamp(Input::Of(engine).stickStyle().opacity, 0.0f, 1.0f);
    const auto white = [opacity](int alpha) {
        return IM_COL32(255, 255, 255, static_cast<int>(static_cast<float>(alpha) * opacity));
    };
    const ImVec2 c = ToPixels(center);
    list.AddCircleFilled(c, radius, white(holding ? 55 : 35), 48);
    list.AddCircle(c, radius, white(140), 48, std::max(2.0f, radius * 0.04f));
    // Computed in screen points with y up, and flipped by ToPixels like the centre.
    const Vec2 knob = center + stick.Direction() * stick.TravelRadius();
    list.AddCircleFilled(ToPixels(knob), radius * 0.42f, white(holding ? 210 : 150), 32);
}

void UiRenderer::Draw() {
    if (!backendsReady) {
        return;
    }
    const Screen& screen = Screen::Of(engine);
    screenHeight = static_cast<float>(screen.height());
    pixelsPerPoint = screen.OverlayScale();
    const std::vector<Ui::Element>& elements = ui.Elements();
    bool newGlyphs = false;
    for (const Ui::Element& element : elements) {
        element.object->ForEachComponent<Label>([this, &newGlyphs](const Label& label) {
            // NoteGlyphs comes first in the ||, so every label is recorded even after one has
            // reported a new character.
            newGlyphs = NoteGlyphs(label.text) || newGlyphs;
        });
    }
    // Has to come before NewFrame, which locks the atlas.
    if (!fontsBuilt || newGlyphs) {
        BuildFonts();
    }

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The overlay target is the scene's area in the window, at the window's pixels: the
    // layout's screen points are scaled into it here, so text and sticks are rasterised
    // sharp however low the render resolution.
    const Screen::Viewport overlay = screen.WindowViewport();
    // The SDL backend has just written the window's size here, so the overlay's size must be set
    // after its NewFrame and before ImGui's.
    io.DisplaySize = ImVec2(static_cast<float>(overlay.width), static_cast<float>(overlay.height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = std::max(io.DeltaTime, 1e-4f);  // two frames within one clock tick
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // Copied: the walk below refills the Ui's own lists.
    panels.assign(ui.ScreenPanelRects().begin(), ui.ScreenPanelRects().end());
    // Held by reference, so nothing in the loop may ask the Ui for its elements again.
    const std::vector<Ui::Element>& drawn = ui.Elements();
    for (const Ui::Element& element : drawn) {
        // ButtonOf also looks at parents, so an icon inside a button changes shade with it.
        const Button* button = Ui::ButtonOf(element.object);
        const bool highlighted = button != nullptr && button->IsHighlighted();
        // Pressed wins over highlighted. Labels are drawn without this factor and keep their
        // colours.
        const float dim = button != nullptr && button->IsPressed() ? 0.75f
                          : highlighted                            ? 1.3f
                                                                   : 1.0f;
        element.object->ForEachComponent<Graphic>([this, &list, dim](Graphic& graphic) {
            if (!graphic.IsRunning()) {
                return;
            }
            if (auto* label = dynamic_cast<Label*>(&graphic)) {
                DrawLabel(list, *label);
            } else {
                DrawMesh(list, graphic, dim);
            }
        });
        if (highlighted && element.rect != nullptr) {
            DrawHighlight(list, *element.rect);
        }
        if (const auto* stick = element.object->GetComponent<Joystick>();
            stick != nullptr && stick->IsRunning()) {
            DrawStick(list, *stick);
        }
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
