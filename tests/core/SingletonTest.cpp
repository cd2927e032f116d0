/*
 * Checks the per-type cache behind Instance(), which looks in the current world for an active
 * component of its type. A cached component keeps winning until its scene is cleared or another
 * world becomes current. A different one that a search turns up loses its component by the next
 * step, while its object stays.
 */
#include "core/Singleton.hpp"

#include <gtest/gtest.h>

#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Two types share the template but not the cache, so Other must find nothing while Controller is
// filled.
struct Controller : hillhold::Singleton<Controller> {};
struct Other : hillhold::Singleton<Other> {};

class SingletonTest : public ::testing::Test {
  protected:
    Controller& controller(const char* name) {
        return world.createObject(name).addComponent<Controller>();
    }
    World world;
};

TEST_F(SingletonTest, FindsNothingUntilAnActiveControllerExistsAndSearchesEveryCall) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    Controller& hidden = controller("Hidden");
    hidden.gameObject().setActive(false);
    EXPECT_EQ(Controller::Instance(), nullptr) << "inactive objects are not found";
    Controller& shown = controller("Shown");
    EXPECT_EQ(Controller::Instance(), &shown);
    EXPECT_EQ(Other::Instance(), nullptr) << "one cache per type";
}

TEST_F(SingletonTest, AfterASceneLoadTheNextCallFindsTheNewScenesController) {
    Controller& old = controller("Old");
    EXPECT_EQ(Controller::Instance(), &old);
    world.clearScene();
    EXPECT_EQ(Controller::Instance(), nullptr);
    Controller& fresh = controller("New");
    EXPECT_EQ(Controller::Instance(), &fresh);
    world.step(0.02);
    EXPECT_EQ(Controller::Instance(), &fresh);
    EXPECT_TRUE(fresh.alive());
}

TEST_F(SingletonTest, ASecondControllerThatTheSearchFindsLosesItsComponentButNotItsObject) {
    Controller& first = controller("First");
    Controller& second = controller("Second");
    EXPECT_EQ(Controller::Instance(), &first);
    world.step(0.02);
    EXPECT_TRUE(second.alive()) << "a search that finds the cached one destroys nothing";

    Ref<Controller> other = &second;
    // With first inactive, the search passes over it and finds second, which is not the cached
    // one; that is what gets second's component destroyed.
    first.gameObject().setActive(false);
    EXPECT_EQ(Controller::Instance(), &first) << "the cache wins, even while inactive";
    world.step(0.02);
    EXPECT_EQ(other, nullptr);
    ASSERT_NE(world.find("Second"), nullptr);
    EXPECT_EQ(world.find("Second")->getComponent<Controller>(), nullptr);
    EXPECT_EQ(Controller::Instance(), &first);
}

TEST_F(SingletonTest, ACacheFromAnotherWorldCountsAsNone) {
    Controller& mine = controller("Mine");
    EXPECT_EQ(Controller::Instance(), &mine);
    World other;
    other.makeCurrent();
    Controller& theirs = other.createObject("Theirs").addComponent<Controller>();
    EXPECT_EQ(Controller::Instance(), &theirs);
    other.step(0.02);
    EXPECT_TRUE(theirs.alive());
    world.makeCurrent();
    EXPECT_EQ(Controller::Instance(), &mine);
    // A step would carry out a pending destruction, so this shows that coming back did not mark
    // mine as a second copy.
    world.step(0.02);
    EXPECT_TRUE(mine.alive());
}

}  // namespace
