#include "platform/core/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::PersistentStorage {

void Commit() {
#ifdef __EMSCRIPTEN__
    // The page's storage script (src/platform/app/web/storage.js) queues the copy.
    EM_ASM({
        if (Module["nightfallPersist"]) {
            Module["nightfallPersist"]();
        }
    });
#endif
}

}  // namespace engine::PersistentStorage
