/*
 * Drives the pointer input of a World with queued events and checks what the queries then report.
 * Events have no visible effect until the next world.step, which applies them and makes down, held
 * and up readable for that frame. The first test follows one press through four frames, the second
 * runs short event strings in a fresh World per case, and the last looks at the event list itself.
 */
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/World.hpp"

using namespace engine;

namespace {

struct Case {
    const char* name;
    std::string events;  // d = down, m = move, u = up, queued in one frame
    bool heldBefore;
    bool down, held, up;
};

// A letter other than d, m or u queues nothing and raises no error, so a typo in Case::events
// quietly shortens the sequence.
void queue(Input& in, char kind, Vec2 at) {
    if (kind == 'd') in.queueDown(at);
    if (kind == 'm') in.queueMove(at);
    if (kind == 'u') in.queueUp(at);
}

class InputTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, so world must stay above input, which is bound to a
    // system taken from it.
    World world;
    Input& input = world.system<Input>();
};

TEST_F(InputTest, QueuedEventsShowOnlyFromTheNextFrame) {
    input.queueDown({10, 20});
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{0, 0}));

    world.step(0.02);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));

    input.queueMove({30, 40});
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));  // not before the frame starts
    world.step(0.02);
    EXPECT_FALSE(input.pointerDown());  // down is for one frame only
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{30, 40}));

    input.queueUp({50, 60});
    world.step(0.02);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.upPosition(), (Vec2{50, 60}));
    EXPECT_EQ(input.downPosition(), (Vec2{10, 20}));

    world.step(0.02);
    EXPECT_FALSE(input.pointerUp());
    EXPECT_TRUE(input.frameEvents().empty());
}

TEST(InputFrame, EventsOfOneFrameCombine) {
    const Case cases[] = {
        {"tap in one frame", "du", false, true, false, true},
        {"release then press again", "ud", true, true, true, true},
        {"two taps", "dudu", false, true, false, true},
        {"release with no press is dropped", "u", false, false, false, false},
        {"press while held counts anew", "d", true, true, true, false},
        {"moves alone change no button state", "mm", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Input& in = w.system<Input>();
        if (c.heldBefore) {
            // This press gets a frame of its own, so that its down edge is over before the events
            // under test arrive.
            in.queueDown({1, 1});
            w.step(0.02);
        }
        for (char k : c.events) queue(in, k, {5, 5});
        w.step(0.02);
        EXPECT_EQ(in.pointerDown(), c.down);
        EXPECT_EQ(in.pointerHeld(), c.held);
        EXPECT_EQ(in.pointerUp(), c.up);
    }
}

TEST_F(InputTest, FrameEventsKeepQueueOrderAndPositionFollowsTheLast) {
    queue(input, 'd', {1, 2});
    queue(input, 'm', {3, 4});
    queue(input, 'u', {5, 6});
    queue(input, 'u', {7, 8});  // no press behind it
    world.step(0.02);
    const auto& ev = input.frameEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(ev[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(ev[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(ev[2].position, (Vec2{5, 6}));
    // The dropped release still moves the pointer: the list ends with the up at {5, 6}, but the
    // position is {7, 8}.
    EXPECT_EQ(input.pointerPosition(), (Vec2{7, 8}));
}

}  // namespace
