#include "platform/backend/web/WebAudioBackend.hpp"

#include <emscripten.h>

// The bridge keeps its state in Module.hhAudio. Scheduling runs a short cushion ahead of the
// audio clock, and drops samples rather than let the delay grow past a quarter second.
// The context is resumed at the end of a gesture: Chromium gives a touchstart, and the
// pointerdown of a touch, no user activation, and the canvas takes its touches, so no click
// follows a tap; a touchend or pointerup does carry it.
// clang-format off
EM_JS(int, hh_audio_open, (), {
    try {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        var ctx = new Context();
        Module.hhAudio = {ctx: ctx, next: 0};
        var resume = function() { if (ctx.state !== "running") ctx.resume(); };
        ["pointerup", "touchend", "click", "keydown"].forEach(function(name) {
            document.addEventListener(name, resume, {capture: true});
        });
        return ctx.sampleRate | 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, hh_audio_queue, (const float* samples, int frames), {
    var a = Module.hhAudio;
    if (!a || a.ctx.state !== "running") return;
    var now = a.ctx.currentTime;
    if (a.next < now + 0.01) a.next = now + 0.05;
    if (a.next > now + 0.25) return;
    var buffer = a.ctx.createBuffer(1, frames, a.ctx.sampleRate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames));
    var source = a.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(a.ctx.destination);
    source.start(a.next);
    a.next += frames / a.ctx.sampleRate;
});

EM_JS(void, hh_audio_close, (), {
    if (Module.hhAudio) Module.hhAudio.ctx.close();
    Module.hhAudio = null;
});
// clang-format on

namespace engine {

WebAudioBackend::WebAudioBackend() : rate_(hh_audio_open()) {}

WebAudioBackend::~WebAudioBackend() {
    if (rate_ > 0) hh_audio_close();
}

void WebAudioBackend::queue(const float* samples, size_t frames) {
    if (rate_ > 0 && frames > 0) hh_audio_queue(samples, static_cast<int>(frames));
}

}  // namespace engine
