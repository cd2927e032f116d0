/*
 * Fills the table of GL function pointers from one macro list, either by name through a lookup or,
 * in the browser build, from the linked functions.
 */
#include "platform/backend/gl/GlApi.hpp"

namespace engine {

// Stops at the first null, so later entries keep their old values.
bool GlApi::load(void* (*lookup)(const char*), std::string& missing) {
#define ENGINE_GL_LOAD(fn)                            \
    fn = reinterpret_cast<decltype(fn)>(lookup(#fn)); \
    if (!fn) {                                        \
        missing = #fn;                                \
        return false;                                 \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

#ifdef __EMSCRIPTEN__
GlApi GlApi::linked() {
    GlApi gl;
#define ENGINE_GL_LINK(fn) gl.fn = &::fn;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LINK)
#undef ENGINE_GL_LINK
    return gl;
}
#endif

}  // namespace engine
