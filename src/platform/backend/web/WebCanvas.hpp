#pragma once

#include <cstdint>
#include <optional>

#include "platform/backend/gl/GlApi.hpp"
#include "platform/backend/gl/Letterbox.hpp"
#include "platform/math/Vec.hpp"

namespace engine {

class Input;
struct WebCanvasEvents;

// The page's canvas as the game's screen: a WebGL 1 context on it, its drawing buffer kept at
// the canvas's CSS size times the device pixel ratio (short of the art's 2x pages, which the
// page does not carry), and its mouse and touch events fed to Input as the primary pointer in
// reference pixels (the first finger down is the pointer; other fingers are ignored).
class WebCanvas {
  public:
    // Throws std::runtime_error when the browser gives no WebGL context.
    explicit WebCanvas(const char* selector = "#canvas");
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    const GlApi& gl() const { return gl_; }
    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool fit();
    Vec2 pixelSize() const { return pixels_; }

    // From now on pointer events on the canvas go to input.
    void routePointer(Input& input);
    void showCursor(bool visible);

  private:
    friend struct WebCanvasEvents;  // the page's event callbacks, in the .cpp
    void listen(bool on);
    Vec2 toReference(long x, long y) const;

    const char* selector_;
    intptr_t context_ = 0;  // the WebGL context handle
    GlApi gl_;
    Vec2 css_, pixels_;
    Letterbox box_;  // in CSS pixels, where events arrive
    Input* input_ = nullptr;
    std::optional<int> finger_;
    std::optional<bool> cursor_;
};

}  // namespace engine
