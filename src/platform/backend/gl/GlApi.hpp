#pragma once

#include <string>

#include <GLES2/gl2.h>

// The OpenGL ES 2 calls the sprite batcher makes. They are looked up at run time on desktop (a
// GL ES 2 or desktop GL 2.1 context offers the same entry points), so nothing links libGL
// and the engine's tests run without one; the browser build links WebGL directly.
#define ENGINE_GL_FUNCTIONS(X)   \
    X(glActiveTexture)           \
    X(glAttachShader)            \
    X(glBindAttribLocation)      \
    X(glBindBuffer)              \
    X(glBindTexture)             \
    X(glBlendFunc)               \
    X(glBufferData)              \
    X(glClear)                   \
    X(glClearColor)              \
    X(glCompileShader)           \
    X(glCreateProgram)           \
    X(glCreateShader)            \
    X(glDeleteBuffers)           \
    X(glDeleteProgram)           \
    X(glDeleteShader)            \
    X(glDeleteTextures)          \
    X(glDisable)                 \
    X(glDrawElements)            \
    X(glEnable)                  \
    X(glEnableVertexAttribArray) \
    X(glFinish)                  \
    X(glGenBuffers)              \
    X(glGenTextures)             \
    X(glGetIntegerv)             \
    X(glGetProgramInfoLog)       \
    X(glGetProgramiv)            \
    X(glGetShaderInfoLog)        \
    X(glGetShaderiv)             \
    X(glGetUniformLocation)      \
    X(glLinkProgram)             \
    X(glPixelStorei)             \
    X(glReadPixels)              \
    X(glScissor)                 \
    X(glShaderSource)            \
    X(glTexImage2D)              \
    X(glTexParameteri)           \
    X(glTexSubImage2D)           \
    X(glUniform1i)               \
    X(glUseProgram)              \
    X(glVertexAttribPointer)     \
    X(glViewport)

namespace engine {

struct GlApi {
#define ENGINE_GL_MEMBER(name) decltype(&::name) name = nullptr;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER

    // A context that is not GL ES speaks GLSL 1.20 rather than GLSL ES 1.00.
    bool desktop = false;

    // Fills the table through the context's lookup (SDL_GL_GetProcAddress); false, with the
    // first missing name, when a call is not offered.
    bool load(void* (*lookup)(const char*), std::string& missing);
#ifdef __EMSCRIPTEN__
    // The WebGL functions the browser build links.
    static GlApi linked();
#endif
};

}  // namespace engine
