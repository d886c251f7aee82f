#include "platform/audio/AudioUnlock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// emscripten's OpenAL keeps one Web Audio context per AL context in AL.contexts; each
// gesture resumes the suspended ones until all play. (JavaScript: clang-format keeps off.)
// clang-format off
EM_JS(void, NightfallArmAudioUnlock, (), {
    var events = [ "touchstart", "touchend", "mousedown", "pointerdown", "keydown" ];
    function resume() {
        var playing = true;
        if (typeof AL !== "undefined" && AL.contexts) {
            for (var id in AL.contexts) {
                var context = AL.contexts[id];
                if (context && context.audioCtx && context.audioCtx.state !== "running") {
                    playing = false;
                    context.audioCtx.resume();
                }
            }
        }
        if (playing) {
            events.forEach(function(name) { window.removeEventListener(name, resume, true); });
        }
    }
    events.forEach(function(name) { window.addEventListener(name, resume, true); });
});
// clang-format on
#endif

namespace engine::AudioUnlock {

void Arm() {
#ifdef __EMSCRIPTEN__
    NightfallArmAudioUnlock();
#endif
}

}  // namespace engine::AudioUnlock
