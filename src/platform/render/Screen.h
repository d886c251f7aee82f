#pragma once
// The screen as game code sees it: the render resolution (what the 3D scene is drawn at and
// the UI laid out in, scaled to the window, aspect kept; the UI is drawn at the window's own
// pixels), setting it, and screenshots of a frame.
// Headless it still holds a size (1280x720 unless the application sets one) so code that
// reads it runs; screenshots then log one line and write nothing.
// Screen points: pixels of the render resolution, origin at the bottom-left, y up.
// Reference points: the screen mapped onto the 1280x720 reference screen (each axis scaled on
// its own), what pointer events carry, so that what a press reaches does not depend on the
// window's size or the render resolution at the moment it is made or replayed.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace engine {

class Screen : public EngineExtension {
  public:
    explicit Screen(Engine& engine);

    static Screen& Of(Engine& engine) { return engine.Extension<Screen>(); }

    // The screen the game is designed on. Whatever the real one, code that decides the run
    // (not only what is drawn) sees this one: pointer events are given in its points and the
    // zombies' level of detail judges the camera's view at its aspect.
    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;
    static constexpr float ReferenceAspect() {
        return static_cast<float>(kReferenceWidth) / static_cast<float>(kReferenceHeight);
    }

    // Render resolution in pixels.
    int width() const { return renderWidth; }
    int height() const { return renderHeight; }
    // The last value asked for through SetResolution (or the window's fullscreen state).
    bool fullScreen() const { return fullscreenFlag; }

    // Renders at width x height from now on (each clamped to 16..16384), scaled to the window;
    // the window itself keeps its size and mode. `fullscreen` is recorded (fullScreen()) but
    // the player's window mode (F11, --fullscreen) is left alone.
    void SetResolution(int width, int height, bool fullscreen);
    // Saves the frame being built as a PNG at `path` once it has been drawn (after the UI),
    // as the window shows it: the size of WindowViewport() (the render resolution when that
    // fills the window); overwrites an existing file. Without a window one line is
    // logged and nothing is written; a write failure logs one error line naming the path.
    void Screenshot(const std::string& path);

    // Window size in pixels; headless 0, or the size the application gave (--resolution).
    int windowWidth() const { return winWidth; }
    int windowHeight() const { return winHeight; }
    // Converts a window pixel (origin top-left, y down, as SDL reports the mouse) to a screen
    // point; points in the letterbox bars fall outside [0, width) x [0, height).
    Vec2 WindowToScreenPoint(Vec2 windowPixel) const;
    // Between screen points and reference points at the render resolution of the moment.
    Vec2 ToReferencePoint(Vec2 screenPoint) const;
    Vec2 FromReferencePoint(Vec2 referencePoint) const;

    // Platform side (window and renderer).
    // Window size changed (or the application's headless size); the render resolution
    // follows it until SetResolution is called. After that only a turn of the window between
    // landscape and portrait moves it: a set resolution of the old shape turns with the
    // window, keeping its scale to it (a phone turned in the middle of a game).
    void SetWindowSize(int width, int height, bool fullscreen);
    void SetHasWindow(bool value) { hasWindow = value; }
    bool HasWindow() const { return hasWindow; }
    // Screenshot paths asked for since the last call.
    std::vector<std::string> TakeScreenshotRequests();
    // Where the render target lands inside the window (letterboxed, aspect kept).
    struct Viewport {
        int x = 0;
        int y = 0;  // from the window's bottom
        int width = 0;
        int height = 0;
    };
    Viewport WindowViewport() const;
    // Pixels of the window per screen point inside WindowViewport(), on each axis: what the
    // UI is drawn at over the scaled scene. 1 when the render resolution fills it exactly.
    Vec2 OverlayScale() const;

  private:
    int renderWidth = 1280;
    int renderHeight = 720;
    int winWidth = 0;
    int winHeight = 0;
    bool fullscreenFlag = false;
    bool explicitResolution = false;
    bool hasWindow = false;
    std::vector<std::string> screenshotRequests;
};

}  // namespace engine
