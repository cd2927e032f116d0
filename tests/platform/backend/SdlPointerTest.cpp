/*
 * Feeds mouse and finger events to SdlPointer and checks which of them it takes and where they
 * land in reference pixels. An accepted event is queued in Input, and frame() starts a frame and
 * writes the applied events as text, so one string compares kind, order and position together.
 */
#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>

#include "platform/backend/sdl/SdlPointer.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// A 2000 x 900 window: the frame is 1600 x 900 from x = 200, 1.2 reference pixels per point.
class SdlPointerTest : public ::testing::Test {
  protected:
    // The result tells whether the pointer took the event; a refused one must also leave no trace
    // in frame().
    bool feed(SDL_Event e) { return pointer.feed(e, input, box, window); }
    bool mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that belongs to the
        // type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return feed(e);
    }
    bool finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window: 0.5, 0.5 is the point 1000, 450,
        // which is reference pixel 960, 540.
        e.tfinger.x = x;
        e.tfinger.y = y;
        return feed(e);
    }
    // The kinds and positions Input applied at the start of the next frame.
    std::string frame() {
        // Each call reports only what was fed since the last one.
        input.frameStart();
        std::string out;
        for (const PointerEvent& e : input.frameEvents()) {
            const char* kind = e.kind == PointerEvent::Kind::Down ? "down"
                               : e.kind == PointerEvent::Kind::Up ? "up"
                                                                  : "move";
            // The cast drops the fraction, so the tests use points that map to whole pixels.
            out += (out.empty() ? "" : ", ") + std::string(kind) + " " +
                   std::to_string(static_cast<int>(e.position.x)) + "," +
                   std::to_string(static_cast<int>(e.position.y));
        }
        return out;
    }

    World world;
    Input& input = world.system<Input>();
    Vec2 window{2000, 900};
    // Computed from window, which must therefore be declared above it.
    Letterbox box = Letterbox::fit(window);
    SdlPointer pointer;
};

TEST_F(SdlPointerTest, TheLeftButtonPressesInReferencePixels) {
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, 1000, 450));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 200, 0));
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, 1800, 900));
    EXPECT_EQ(frame(), "move 960,540, down 0,0, up 1920,1080");
}

TEST_F(SdlPointerTest, TheFirstFingerIsThePointerAndTouchMiceAreDropped) {
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // SDL's own mouse copy of the touch, and a second finger, are not the pointer.
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, 1000, 450, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(mouse(SDL_MOUSEMOTION, 1000, 450, 0, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    EXPECT_FALSE(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    EXPECT_TRUE(finger(SDL_FINGERMOTION, 7, 0.1f, 0));
    // The second finger lifting must not release the press that finger 7 still holds.
    EXPECT_FALSE(finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    EXPECT_TRUE(finger(SDL_FINGERUP, 7, 0.1f, 0));
    // An x of 0.1 is point 200, the left edge of the frame, hence 0.
    EXPECT_EQ(frame(), "down 960,540, move 0,0, up 0,0");
    // Once the first finger lifted, the next one down takes over.
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 8, 0.9f, 1));
    EXPECT_EQ(frame(), "down 1920,1080");
}

}  // namespace

#else

// Keeps the suite visible as skipped in a build where the tests above are compiled out.
TEST(SdlPointer, NeedsSdl) {
    GTEST_SKIP() << "built without SDL2";
}

#endif
