/*
 * Pushes hand-made SDL events and checks what a poll makes of them: back and lost focus go to
 * Input, while resize, close and fullscreen requests come back in WindowEvents. Queued input shows
 * only after the world steps, so the fixture's poll does both, and one call stands for one frame.
 */
#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>

#include "platform/backend/sdl/SdlEvents.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// SDL's event queue alone, no window: events are pushed as the window would send them.
class SdlEventsTest : public ::testing::Test {
  protected:
    // Only the events subsystem is started, so no display is needed. SDL counts these starts, and
    // TearDown gives this one back.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void key(SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    static void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    WindowEvents poll() {
        const WindowEvents got = events.poll(input, Letterbox::fit({1920, 1080}), {1920, 1080});
        world.step(0.02);  // applies what was queued to Input
        return got;
    }

    World world;
    // Refers to the Input inside world, so world has to be declared first.
    Input& input = world.system<Input>();
    SdlEvents events;
};

TEST_F(SdlEventsTest, EscIsBackForOneFrameAndKeyRepeatsDoNotCount) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, true);
    poll();
    EXPECT_TRUE(input.backPressed());
    // The key is still held, but a repeat alone is no new press, so back is off again in the
    // second frame.
    key(SDLK_ESCAPE, true);
    poll();
    EXPECT_FALSE(input.backPressed());
}

TEST_F(SdlEventsTest, F11AsksForFullscreenOncePerPress) {
    key(SDLK_F11);
    EXPECT_TRUE(poll().fullscreen);
    key(SDLK_F11);
    key(SDLK_F11);  // two presses in one frame: there and back
    EXPECT_FALSE(poll().fullscreen);
    EXPECT_FALSE(input.backPressed());
}

TEST_F(SdlEventsTest, LosingFocusOrMinimisingIsFocusLostForOneFrame) {
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        window(event);
        poll();
        EXPECT_TRUE(input.focusLost()) << int(event);
        // Nothing new was pushed, so this frame shows that the flag clears by itself.
        poll();
        EXPECT_FALSE(input.focusLost()) << int(event);
    }
}

TEST_F(SdlEventsTest, QuitAndResizeReachTheLoop) {
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const WindowEvents got = poll();
    EXPECT_TRUE(got.resized);
    EXPECT_TRUE(got.closed);
}

}  // namespace

#endif
