/*
 * Drains SDL's event queue once per call, sorting events into flags for the caller and input
 * queued for the game. The box and window size are only passed through to the pointer handling.
 */
#include "platform/backend/sdl/SdlEvents.hpp"

#include <SDL.h>

#include "platform/input/Input.hpp"

namespace engine {

WindowEvents SdlEvents::poll(Input& input, const Letterbox& box, Vec2 windowSize) {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) events.closed = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            events.resized = true;
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                          e.window.event == SDL_WINDOWEVENT_MINIMIZED))
            input.queueFocusLost();
        // Repeats are skipped, so a held key acts once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            // Toggled rather than set, so two presses within one poll cancel out.
            if (e.key.keysym.sym == SDLK_F11) events.fullscreen = !events.fullscreen;
            if (e.key.keysym.sym == SDLK_F5) events.saveReplay = true;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                input.queueBack();
        }
        // Every event gets here, including those handled above.
        pointer_.feed(e, input, box, windowSize);
    }
    return events;
}

}  // namespace engine
