/*
 * Steps a bare world by hand to check that Tutorial sets the time scale to 0 on the first step in
 * which its page is active, and does so just once.
 */
#include "hud/Tutorial.hpp"

#include <gtest/gtest.h>

#include "platform/scene/World.hpp"

using hillhold::Tutorial;

namespace {

constexpr double kDt = 0.02;

TEST(TutorialTest, FreezesTheGameWhenItBeginsAndNotBefore) {
    engine::World world;
    world.makeCurrent();
    engine::GameObject& page = world.createObject("BossPage");
    // Hidden before the component is added, so the first step cannot begin it.
    page.setActive(false);
    page.addComponent<Tutorial>();
    world.step(kDt);
    EXPECT_EQ(world.time().timeScale, 1) << "a hidden page has not begun";

    page.setActive(true);
    world.step(kDt);
    EXPECT_EQ(world.time().timeScale, 0);

    // Begin runs once: shown again later, the page freezes nothing more.
    world.time().timeScale = 1;
    page.setActive(false);
    world.step(kDt);
    page.setActive(true);
    world.step(kDt);
    EXPECT_EQ(world.time().timeScale, 1);
}

}  // namespace
