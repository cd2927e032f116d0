#include "platform/backend/sdl/SdlVideo.hpp"

#include <SDL.h>

namespace engine {

SdlVideo::SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        problem_ = SDL_GetError();
        if (problem_.empty()) problem_ = "SDL could not start its video";
    }
}

SdlVideo::~SdlVideo() {
    SDL_Quit();
}

}  // namespace engine
