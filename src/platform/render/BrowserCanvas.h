#pragma once
// The browser's side of the game window: the page's canvas fills the viewport (its CSS size)
// and is drawn at the device's pixel ratio, following resizes and turns of the phone. On the
// desktop there is no canvas and every call says so.

namespace engine::BrowserCanvas {

#ifdef __EMSCRIPTEN__
inline constexpr bool kActive = true;
#else
inline constexpr bool kActive = false;
#endif

// The canvas's size in device pixels (CSS size times the pixel ratio, at least 1x1); false
// (the arguments left as they are) on the desktop.
bool WantedSize(int& width, int& height);
// Device pixels per CSS pixel (1 on the desktop).
float PixelRatio();

}  // namespace engine::BrowserCanvas
