#include "platform/backend/sdl/SdlVideo.hpp"

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

SdlVideo::SdlVideo() {
    // Only a real display: left to itself SDL falls back to its offscreen driver when the
    // display names no server, and the game would run in a window nobody sees.
    // A driver the player (SDL_VIDEODRIVER) or a test (the hint) named is used as is.
    if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER); !chosen || !*chosen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, env("WAYLAND_DISPLAY").empty() ? "x11" : "wayland,x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return;
    problem_ = SDL_GetError();
    if (problem_.empty()) problem_ = "SDL could not start its video";
    if (const std::string display = env("DISPLAY");
        !display.empty() && env("WAYLAND_DISPLAY").empty())
        problem_ = "no display server answers at DISPLAY=" + display + " (" + problem_ + ")";
}

SdlVideo::~SdlVideo() {
    SDL_Quit();
}

}  // namespace engine
