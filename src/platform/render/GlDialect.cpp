/*
 * Looks up an extension by its exact name: the browser build walks the context's indexed list,
 * while the desktop build leaves the search to libepoxy.
 */
#include "platform/render/GlDialect.h"

#include <cstring>

namespace engine::gl {

bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* found = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (found != nullptr && std::strcmp(found, name) == 0) {
            return true;
        }
    }
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

}  // namespace engine::gl
