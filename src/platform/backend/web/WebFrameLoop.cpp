/*
 * Hands the frame function to the browser's main loop, which calls it through step() until it
 * returns false.
 */
#include "platform/backend/web/WebFrameLoop.hpp"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

void step(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}

}  // namespace

void WebFrameLoop::run(std::function<bool()> frame) {
    // The last argument makes this call return at once, so the function is moved to the heap,
    // where it outlives the caller; step() deletes it.
    emscripten_set_main_loop_arg(step, new std::function<bool()>(std::move(frame)), 0, false);
}

void WebFrameLoop::setFrameCap(int fps) {
    if (fps > 0)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / fps);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

}  // namespace engine
