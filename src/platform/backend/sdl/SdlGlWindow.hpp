#pragma once

#include <string>

#include "platform/backend/gl/GlApi.hpp"
#include "platform/math/Vec.hpp"

struct SDL_Window;

namespace engine {

// A resizable SDL window with a GL ES 2 context, or a desktop GL 2.1 one where no ES context
// can be had (the same shaders serve both). SDL's video must be initialised first.
class SdlGlWindow {
  public:
    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    SdlGlWindow(const std::string& title, int width, int height);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    const GlApi& gl() const { return gl_; }
    // In the points that mouse events use.
    Vec2 size() const;
    // In pixels, larger than size() on a high-density screen.
    Vec2 drawableSize() const;
    // 1 waits for the display's refresh, 0 does not.
    void setSwapInterval(int interval);
    void swap();
    void showCursor(bool shown);
    // Between the window and the whole screen at the desktop's resolution.
    void toggleFullscreen();
    SDL_Window* handle() const { return window_; }

  private:
    bool open(const std::string& title, int width, int height, bool es);
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlApi gl_;
};

}  // namespace engine
