/*
 * Steps a small world in frames of 0.02 s and compares the lines that debug components write to
 * the log with an exact sequence, covering hook order over an object's life, scaled waits and
 * references to destroyed objects. The number in brackets is the frame, with 0 for what happens
 * before the first step.
 */
#include "platform/debug/Trace.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug/DebugLog.hpp"
#include "platform/debug/DelayProbe.hpp"
#include "platform/debug/RefProbe.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Without a sink the log keeps its lines for whoever takes them.
TEST(TraceTest, WritesEveryHookInFrameOrderToTheLog) {
    World world;
    GameObject& a = world.createObject("A");
    a.addComponent<Trace>().label = "a";
    world.step(0.02);
    world.step(0.02);
    // Destruction waits for the end of the next step: the object still runs all of frame 3, then
    // gets onDisable and onDestroy.
    world.destroy(a);
    world.step(0.02);
    EXPECT_EQ(world.system<DebugLog>().take(),
              (std::vector<std::string>{"[0] A init", "[0] A onEnable", "[1] a begin", "[1] a tick",
                                        "[1] a lateTick", "[1] a endOfFrame", "[2] a physicsTick",
                                        "[2] a tick", "[2] a routine", "[2] a lateTick",
                                        "[2] a endOfFrame", "[3] a physicsTick", "[3] a tick",
                                        "[3] a routine", "[3] a lateTick", "[3] a endOfFrame",
                                        "[3] a onDisable", "[3] a onDestroy"}));
    // The take() above emptied the log, so a second one finds nothing.
    EXPECT_TRUE(world.system<DebugLog>().take().empty());
}

TEST(TraceTest, ProbesWaitScaledTimeAndSeeTheirTargetGo) {
    World world;
    GameObject& victim = world.createObject("Victim");
    GameObject& probe = world.createObject("P");
    auto& delay = probe.addComponent<DelayProbe>();
    delay.seconds = 0.05f;
    probe.addComponent<RefProbe>().target = &victim;
    world.time().timeScale = 0;
    // Ten frames at scale 0 add 0.2 s of unscaled time and no scaled time, so the wait cannot end.
    for (int i = 0; i < 10; ++i) world.step(0.02);
    EXPECT_EQ(delay.finished, 0);
    world.time().timeScale = 1;
    world.destroy(victim);
    // Scaled time goes 0.02, 0.04, 0.06, so the 0.05 s wait ends in frame 13, with unscaled time
    // at 0.2 + 0.06 = 0.26. The victim lasts through frame 11, and the probe finds it gone in
    // frame 12.
    for (int i = 0; i < 3; ++i) world.step(0.02);
    EXPECT_EQ(delay.finished, 1);
    EXPECT_EQ(world.system<DebugLog>().take(),
              (std::vector<std::string>{"[1] P waits 0.05 s at 0", "[12] P target is none",
                                        "[13] P waited 0.05 s at 0.06 (unscaled 0.26)"}));
}

}  // namespace
