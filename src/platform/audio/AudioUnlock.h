#pragma once
// Browsers start a page's sound suspended until the player touches, clicks or presses a key:
// the first such gesture resumes the sound card's audio context. The desktop's card plays at
// once and needs nothing.

namespace engine::AudioUnlock {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// Resumes the sound on the page's next touch, click or key press (again after each gesture
// until it plays); a no-op on the desktop. Call once the OpenAL context exists.
void Arm();

}  // namespace engine::AudioUnlock
