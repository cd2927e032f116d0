/*
 * Creates the WebGL context, sizes the drawing buffer to the page and turns browser events into
 * pointer calls on Input. fit() measures the canvas and stores the letterbox, which the event
 * callbacks later use to map positions, so it has to run again whenever the page's layout changes.
 * The callbacks get the WebCanvas as their user pointer and use its Input unchecked, which holds
 * because routePointer() stores it before hooking them up.
 */
#include "platform/backend/web/WebCanvas.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/input/Input.hpp"

// clang-format off
EM_JS(void, hh_canvas_cursor, (const char* selector, int visible), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (canvas) canvas.style.cursor = visible ? "default" : "none";
});
// clang-format on

namespace engine {

// Static functions with the signature the browser callbacks need; as a friend of WebCanvas they
// reach its private state through self.
struct WebCanvasEvents {
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self);
};

WebCanvas::WebCanvas(const char* selector) : selector_(selector), gl_(GlApi::linked()) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.majorVersion = 1;
    context_ = emscripten_webgl_create_context(selector_, &attributes);
    // Failure comes back as zero or a negative error code, not as an exception.
    if (context_ <= 0) throw std::runtime_error("this browser gives no WebGL context");
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    fit();
}

WebCanvas::~WebCanvas() {
    // The callbacks hold this object's address, so they are unhooked before it goes.
    if (input_) listen(false);
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool WebCanvas::fit() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(selector_, &w, &h);
    const Vec2 css{static_cast<float>(w), static_cast<float>(h)};
    // The page carries the art's 1x pages only (a phone's screen never needs more), so the
    // drawing buffer stays below the height at which the 2x pages would be asked for; that
    // also spares a phone's GPU a third of its pixels on the sharpest screens.
    const double area = Letterbox::fit(css).area.h;
    double ratio = emscripten_get_device_pixel_ratio();
    // Caps the play area's height in pixels, before rounding, at kTwoXAbove - 1: an area 800 CSS
    // pixels high at ratio 3 would want 2400, and gets less if that is over the cap. The test
    // avoids a division by zero for a canvas without height.
    if (area > 0) ratio = std::min(ratio, (GlRenderBackend::kTwoXAbove - 1) / area);
    const Vec2 pixels{std::round(css.x * static_cast<float>(ratio)),
                      std::round(css.y * static_cast<float>(ratio))};
    // Both sizes are compared because the pixel ratio can change alone, as when the page is
    // zoomed. Leaving early matters, since setting a canvas's size clears it even when the size is
    // the same.
    if (css == css_ && pixels == pixels_) return false;
    css_ = css;
    pixels_ = pixels;
    box_ = Letterbox::fit(css_);
    emscripten_set_canvas_element_size(selector_, static_cast<int>(pixels.x),
                                       static_cast<int>(pixels.y));
    return true;
}

void WebCanvas::routePointer(Input& input) {
    input_ = &input;
    listen(true);
}

// One list of the pointer events, for hooking them up and for letting them go.
void WebCanvas::listen(bool on) {
    // Registering a null callback removes the one that was there.
    void* self = on ? this : nullptr;
    const em_mouse_callback_func mouse = on ? WebCanvasEvents::onMouse : nullptr;
    const em_touch_callback_func touch = on ? WebCanvasEvents::onTouch : nullptr;
    emscripten_set_mousedown_callback(selector_, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(selector_, self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(selector_, self, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(selector_, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(selector_, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(selector_, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(selector_, self, EM_TRUE, touch);
}

void WebCanvas::showCursor(bool visible) {
    // cursor_ starts empty, which equals neither true nor false, so the first call gets through to
    // the page.
    if (cursor_ == visible) return;
    cursor_ = visible;
    hh_canvas_cursor(selector_, visible ? 1 : 0);
}

Vec2 WebCanvas::toReference(long x, long y) const {
    return box_.toReference({static_cast<float>(x), static_cast<float>(y)});
}

EM_BOOL WebCanvasEvents::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& c = *static_cast<WebCanvas*>(self);
    const Vec2 at = c.toReference(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        c.input_->queueMove(at);
        // EM_FALSE leaves the move to the browser's default handling; a handled press or release
        // returns EM_TRUE, which prevents it.
        return EM_FALSE;
    }
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        c.input_->queueDown(at);
    else
        c.input_->queueUp(at);
    return EM_TRUE;
}

// Handled touches are not passed on, so the browser makes no mouse events of them.
EM_BOOL WebCanvasEvents::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& c = *static_cast<WebCanvas*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are down but had no part in this event.
        if (!t.isChanged) continue;
        const Vec2 at = c.toReference(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (c.finger_) continue;
            c.finger_ = t.identifier;
            c.input_->queueDown(at);
        } else if (c.finger_ == t.identifier) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                c.input_->queueMove(at);
            } else {
                // A cancelled touch ends here as well as a lifted one, so the pointer never stays
                // down after the browser takes the touch away.
                c.input_->queueUp(at);
                c.finger_.reset();
            }
        }
    }
    return EM_TRUE;
}

}  // namespace engine
