#include "platform/time/Scheduler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

using namespace engine;

namespace {

std::vector<std::string> journal;

struct Timed : Component {
    int calls = 0;
    void Count() { ++calls; }
    void Note() { journal.push_back("call"); }
    Routine waits(double s) {
        journal.push_back("start");
        co_await seconds(s);
        journal.push_back("after " + std::to_string(s));
        co_await nextFrame();
        journal.push_back("next");
        co_await endOfFrame();
        journal.push_back("end");
    }
    Routine stopsItself() {
        journal.push_back("a");
        co_await nextFrame();
        stopAllRoutines();
        journal.push_back("still runs to its next wait");
        co_await nextFrame();
        journal.push_back("never");
    }
    Routine restarts(int left) {
        co_await seconds(0.1);
        journal.push_back("round " + std::to_string(left));
        if (left > 0) startRoutine(restarts(left - 1));
    }
    void lateTick() override { journal.push_back("late"); }
};

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        c = &world.createObject("T").addComponent<Timed>();
    }
    World world;
    Timed* c = nullptr;
};

TEST_F(SchedulerTest, RoutineWaitsScaledSecondsThenFrameThenEnd) {
    c->startRoutine(c->waits(0.5));
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    journal.clear();
    world.time().timeScale = 0.5;
    for (int i = 0; i < 9; ++i) world.step(0.1);  // 0.45 s of scaled time
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after 0.500000"), 0);
    world.step(0.1);  // 0.5 s: due, though ten summed steps of 0.05 fall short of 0.5 in binary
    world.step(0.1);
    world.step(0.1);
    std::vector<std::string> tail(journal.end() - 6, journal.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"after 0.500000", "late", "next", "late", "end", "late"}));
}

TEST_F(SchedulerTest, AWaitTakesTheSameFramesWheneverItStarts) {
    // Summed 0.02 s frames drift off the exact times; a replay started later in a run must
    // still see a 0.5 s wait end on its 25th frame, and a 0.3 s repeating call every 15.
    for (int startFrame = 0; startFrame < 400; startFrame += 7) {
        World w;
        Timed& t = w.createObject("T").addComponent<Timed>();
        for (int i = 0; i < startFrame; ++i) w.step(0.02);
        journal.clear();
        t.startRoutine(t.waits(0.5));
        t.invokeRepeating(&Timed::Count, "Count", 0.3, 0.3);
        int frames = 0;
        while (std::count(journal.begin(), journal.end(), "after 0.500000") == 0) {
            w.step(0.02);
            ++frames;
        }
        EXPECT_EQ(frames, 25) << "started on frame " << startFrame;
        for (int i = 0; i < 20; ++i) w.step(0.02);  // 45 frames in: three calls
        EXPECT_EQ(t.calls, 3) << "started on frame " << startFrame;
    }
}

TEST_F(SchedulerTest, AWaitReadFromAFloatFieldLandsOnItsFrame) {
    // As a double, 0.1f is 0.1000000015 s: taken as it is, five 0.02 s frames fall short.
    // Waits whose length is not a whole number of frames land on the next frame as before.
    const struct {
        float seconds;  // as the game holds it
        int fps;
        int frames;
    } cases[] = {
        {0.1f, 50, 5},                     // the rock fall's stones
        {0.1f, 60, 6},                     //
        {60.0f / 20.0f - 0.1f, 50, 145},   // a wave's spawner interval
        {60.0f / 20.0f - 0.1f, 60, 174},   //
        {30.0f / 10.0f - 0.22f, 50, 139},  // the first wave's interval
        {0.45f, 50, 23},                   // 22.5 frames at 50 fps: the next one
        {0.45f, 60, 27},                   //
        {117.0f, 60, 7020},                // a spell's recharge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.fps << " fps");
        World w;
        Timed& t = w.createObject("T").addComponent<Timed>();
        for (int i = 0; i < 13; ++i) w.step(1.0 / c.fps);  // start mid-run, off the exact times
        journal.clear();
        t.startRoutine(t.waits(c.seconds));
        t.invokeRepeating(&Timed::Count, "Count", c.seconds, c.seconds);
        int frames = 0;
        auto landed = [] {
            return std::any_of(journal.begin(), journal.end(),
                               [](const std::string& s) { return s.starts_with("after"); });
        };
        while (!landed()) {
            w.step(1.0 / c.fps);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(t.calls, 1);
        for (int i = 0; i < 2 * c.frames; ++i) w.step(1.0 / c.fps);
        EXPECT_EQ(t.calls, 3) << "a repeating call keeps its frames";
    }
}

TEST_F(SchedulerTest, ZeroWaitResumesNextFrameEvenWhenTimeIsFrozen) {
    c->startRoutine(c->waits(0));
    world.time().timeScale = 0;
    world.step(0.1);
    EXPECT_EQ(journal[1], "after 0.000000");
}

TEST_F(SchedulerTest, RepeatingCallHaltsAtTimeScaleZeroAndKeepsItsDeadlines) {
    c->invokeRepeating(&Timed::Count, "Count", 1.0, 0.5);
    for (int i = 0; i < 20; ++i) world.step(0.1);  // t = 2.0: calls at 1.0, 1.5, 2.0
    EXPECT_EQ(c->calls, 3);
    world.time().timeScale = 0;
    for (int i = 0; i < 50; ++i) world.step(0.1);
    EXPECT_EQ(c->calls, 3);
    world.time().timeScale = 1;
    world.step(0.7);  // one late frame: the 2.5 call, then 3.0 on the next
    EXPECT_EQ(c->calls, 4);
    EXPECT_TRUE(c->isInvoking("Count"));
    c->cancelInvoke("Count");
    EXPECT_FALSE(c->isInvoking("Count"));
    world.step(5);
    EXPECT_EQ(c->calls, 4);
}

TEST_F(SchedulerTest, StopDuringARoutineEndsItAtItsNextWait) {
    c->startRoutine(c->stopsItself());
    world.step(0.1);
    world.step(0.1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a", "still runs to its next wait", "late", "late"}));
    EXPECT_EQ(world.scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, RestartingRoutineStartsFreshCopies) {
    c->startRoutine(c->restarts(2));
    for (int i = 0; i < 10; ++i) world.step(0.05);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](auto& s) { return s.rfind("round", 0) == 0; }),
              3);
    EXPECT_EQ(world.scheduler().pending(), 0u);
}

TEST_F(SchedulerTest, DestroyedObjectTakesItsRoutinesAndCalls) {
    c->startRoutine(c->waits(1));
    c->invoke(&Timed::Note, "Note", 0.5);
    world.destroy(c->gameObject());
    world.step(0.1);
    EXPECT_EQ(world.scheduler().pending(), 0u);
    world.step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "late"}));
}

TEST_F(SchedulerTest, DueCallsRunInTheOrderTheyBecameDue) {
    struct Order : Component {
        void A() { journal.push_back("A"); }
        void B() { journal.push_back("B"); }
    };
    auto& o = world.createObject("O").addComponent<Order>();
    o.invoke(&Order::B, "B", 0.3);
    o.invoke(&Order::A, "A", 0.1);
    world.step(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "late"}));
}

}  // namespace
