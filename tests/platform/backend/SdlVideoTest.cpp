#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/backend/sdl/SdlVideo.hpp"

using namespace engine;

namespace {

// Sets an environment variable (or removes it) for one test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Left to itself SDL would fall back to its offscreen driver and "open" a window nobody sees.
TEST(SdlVideoTest, ADisplayWithNoServerIsNamedInsteadOfFallingBackOffscreen) {
    ScopedEnv display("DISPLAY", ":97");
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    {
        SdlVideo video;
        EXPECT_FALSE(video.ok());
        EXPECT_NE(video.problem().find("no display server answers at DISPLAY=:97"),
                  std::string::npos)
            << video.problem();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

#endif
