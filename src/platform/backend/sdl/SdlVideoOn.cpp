/*
 * Sets the driver hint before starting SDL's video, since SDL reads it at that moment, and on the
 * way out stops only what it started.
 */
#include "platform/backend/sdl/SdlVideoOn.hpp"

#include <SDL.h>

namespace engine {

SdlVideoOn::SdlVideoOn(const char* driver) {
    if (const char* had = SDL_GetHint(SDL_HINT_VIDEODRIVER)) previous_ = had;
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!ok_) error_ = SDL_GetError();
}

SdlVideoOn::~SdlVideoOn() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With no earlier hint there is nothing to put back, so ours is cleared.
    if (previous_)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, previous_->c_str());
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace engine
