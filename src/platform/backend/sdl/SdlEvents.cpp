#include "platform/backend/sdl/SdlEvents.hpp"

#include <SDL.h>

namespace engine {

WindowEvents SdlEvents::poll(Input& input, const Letterbox& box, Vec2 windowSize) {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) events.closed = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            events.resized = true;
        pointer_.feed(e, input, box, windowSize);
    }
    return events;
}

}  // namespace engine
