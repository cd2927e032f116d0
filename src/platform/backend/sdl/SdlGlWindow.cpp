/*
 * Makes a window and its GL context as a pair, trying ES first and desktop GL second, then loads
 * the GL functions through that context. A failed attempt is taken down before the next one or a
 * throw, so once constructed both handles are set and the other methods use them unchecked.
 */
#include "platform/backend/sdl/SdlGlWindow.hpp"

#include <SDL.h>

#include <stdexcept>

namespace engine {

SdlGlWindow::SdlGlWindow(const std::string& title, int width, int height) {
    if (!open(title, width, height, true) && !open(title, width, height, false))
        throw std::runtime_error(std::string("no GL ES 2 or GL 2.1 window: ") + SDL_GetError());
    std::string missing;
    if (!gl_.load(SDL_GL_GetProcAddress, missing)) {
        // A destructor does not run for a constructor that throws, so the pair is released by hand
        // here.
        close();
        throw std::runtime_error("the GL context lacks " + missing);
    }
}

SdlGlWindow::~SdlGlWindow() {
    close();
}

bool SdlGlWindow::open(const std::string& title, int width, int height, bool es) {
    // SDL reads these attributes while it creates the window and context, so they come first; the
    // reset clears what a failed ES attempt set.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Without a window the context is still null, so this one test covers both failures.
    if (!context_) {
        close();
        return false;
    }
    gl_.desktop = !es;
    return true;
}

void SdlGlWindow::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

Vec2 SdlGlWindow::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlGlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlGlWindow::setSwapInterval(int interval) {
    SDL_GL_SetSwapInterval(interval);
}

void SdlGlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlGlWindow::showCursor(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlGlWindow::toggleFullscreen() {
    // The desktop flag contains the plain full-screen bit, so either kind of full screen counts.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
