#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/SdlAudioBackend.hpp"

using namespace engine;

namespace {

TEST(SdlAudioBackend, PlaysOnADeviceAndFallsBackToSilenceWithout) {
    struct {
        const char* driver;
        bool sound;
    } const cases[] = {
        {"dummy", true},            // SDL's own device that drains in real time
        {"no-such-driver", false},  // no driver: silence, and the game goes on
    };
    for (const auto& c : cases) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, c.driver);
        SdlAudioBackend audio;
        const std::vector<float> tone(480, 0.25f);
        audio.queue(tone.data(), tone.size());  // never fails, device or not
        if (c.sound) {
            EXPECT_GT(audio.sampleRate(), 0) << c.driver << ": " << audio.problem();
            EXPECT_EQ(audio.problem(), "") << c.driver;
        } else {
            EXPECT_EQ(audio.sampleRate(), 0) << c.driver;
            EXPECT_NE(audio.problem(), "") << c.driver;
        }
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace

#else

TEST(SdlAudioBackend, NeedsSdl) {
    GTEST_SKIP() << "built without SDL2";
}

#endif
