/*
 * Checks that debug builds stop with an explanatory message on two mistakes: a hook override that
 * calls the base hook, and a scene load from inside a frame. Each mistake is made inside
 * EXPECT_DEATH, which runs it in a child process and matches the error output against a pattern,
 * so the test process itself goes on. Builds with NDEBUG skip these tests.
 */
#include "platform/debug/DebugCheck.hpp"

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// The trap: an override that calls the base hook, which marks the component as having none.
struct CallsBaseTick : Component {
    int ticks = 0;
    void tick() override {
        ++ticks;
        Component::tick();
    }
};
struct CallsBaseContact : Component {
    void contactBegin(Collider2D& other) override { Component::contactBegin(other); }
};
// The same hook left alone: dropped from the loop after its first call, as meant.
struct NoTick : Component {};

// The chain stops at the first define that gives false, which would leave the later types
// unregistered.
[[maybe_unused]] const bool kRegistered = define<CallsBaseTick>("CallsBaseTick") &&
                                          define<CallsBaseContact>("CallsBaseContact") &&
                                          define<NoTick>("NoTick");

// Loads a scene from inside its tick.
struct LoadsInTick : Component {
    void tick() override { world().system<SceneManager>().loadScene(0); }
};

class DebugCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef NDEBUG
        // A skip in SetUp keeps the test body from running, so no EXPECT_DEATH waits for a stop
        // that would not come.
        GTEST_SKIP() << "the checks exist in debug builds only";
#endif
        // In this style the child starts the test program afresh and runs the test again up to the
        // death statement, instead of forking in place. Code before EXPECT_DEATH therefore runs in
        // the child too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    World world;
};

TEST_F(DebugCheckTest, OverrideCallingTheBaseHookStopsWithTheFix) {
    world.createObject("A").addComponent<CallsBaseTick>();
    EXPECT_DEATH(world.step(0.02),
                 "CallsBaseTick::tick calls Component::tick, which marks the component as having "
                 "none: every CallsBaseTick would leave the tick loop. Remove that call");
}

TEST_F(DebugCheckTest, ContactOverrideCallingTheBaseStopsToo) {
    Component& c = world.createObject("A").addComponent<CallsBaseContact>();
    Collider2D& other = world.createObject("B").addComponent<Collider2D>();
    // The hook is called directly, so no physics step or real contact is needed.
    EXPECT_DEATH(c.contactBegin(other), "CallsBaseContact::contactBegin calls Component::");
}

TEST_F(DebugCheckTest, HooksLeftAloneAreDroppedWithoutComplaint) {
    world.createObject("A").addComponent<NoTick>();
    world.step(0.02);
    // The second step runs after the hooks were dropped in the first; getting past it is the whole
    // result.
    world.step(0.02);
    SUCCEED();
}

TEST_F(DebugCheckTest, LoadSceneInsideAFrameStopsAndNamesRequestLoad) {
    const TempContent files({{"manifest.json", R"({"scenes": [{"build": 0, "file": "A.json"}]})"},
                             {"A.json", R"({"objects": [{"name": "Only"}]})"}});
    ContentLibrary content;
    content.load(files.dir());
    auto& scenes = world.system<SceneManager>();
    scenes.setContent(content);
    scenes.loadScene(0);  // between frames: fine
    world.createObject("Loader").addComponent<LoadsInTick>();
    // The pattern is a regular expression: the escaped parentheses match literally, and .* spans
    // the wording in between.
    EXPECT_DEATH(
        world.step(0.02),
        "SceneManager::loadScene\\(0\\) was called inside a frame .* Call requestLoad\\(0\\) "
        "there instead");
}

}  // namespace
