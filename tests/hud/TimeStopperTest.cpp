#include "hud/TimeStopper.hpp"

#include <gtest/gtest.h>

#include <string>

#include "battle/GameplayController.hpp"
#include "fixtures/hud/HudScene.hpp"

using hillhold::TimeStopper;

namespace {

const std::string kPanel = "HUD/TutorialPanel";
const std::string kContinue = "HUD/TutorialPanel/ContinueButton";

// The tutorial scene, loaded with the profile out of hard mode and not yet begun.
class TimeStopperTest : public hudtest::HudScene {
  protected:
    TimeStopperTest() { load(hudtest::kTutorialScene); }
    TimeStopper& stopper() { return *object("Tutor").getComponent<TimeStopper>(); }
    // Runs from the first frame to just past the freeze at 1 s.
    void runToFreeze() {
        run(1.06);
        ASSERT_EQ(timeScale(), 0);
    }
};

TEST_F(TimeStopperTest, OneSecondInTheGameFreezesUntilContinueThenRunsOn) {
    run(0.96);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(stopper().ONlyOnceRetard, 1);
    run(0.1);
    EXPECT_EQ(timeScale(), 0);
    const double frozenAt = now();
    run(30);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_EQ(now(), frozenAt) << "no game time passes";
    EXPECT_TRUE(shown(kPanel));

    press(kContinue);
    EXPECT_EQ(timeScale(), 1);
    // Ten seconds of play later the routine sets the scale once more and is done.
    run(5);
    world.time().timeScale = 0.5;
    run(9.9);  // 4.95 s of game time
    EXPECT_EQ(timeScale(), 0.5);
    run(0.2);
    EXPECT_EQ(timeScale(), 1);
    world.time().timeScale = 0.5;
    run(30);
    EXPECT_EQ(timeScale(), 0.5) << "the routine has ended";
}

TEST_F(TimeStopperTest, HardModeHidesThePanelAndNeverTouchesTheTimeScale) {
    for (int hardMode : {1, 0, 2}) {
        SCOPED_TRACE(hardMode);
        load(hudtest::kTutorialScene);
        profile().HardMode = hardMode;
        world.time().timeScale = 0.5;
        run(4);
        const bool skipped = hardMode == 1;
        EXPECT_EQ(shown(kPanel), !skipped);
        EXPECT_EQ(timeScale(), skipped ? 0.5 : 0);
        EXPECT_EQ(stopper().ONlyOnceRetard, skipped ? 0 : 1);
        world.time().timeScale = 1;
    }
}

TEST_F(TimeStopperTest, AnyOtherValueOfTheOnceFlagSwitchesThePauseOff) {
    struct Case {
        int value;
        bool duringFirstSecond;  // else set by the scene, before begin
    };
    for (Case c : {Case{1, false}, Case{2, false}, Case{-1, false}, Case{2, true}, Case{0, true}}) {
        SCOPED_TRACE(testing::Message() << c.value << (c.duringFirstSecond ? " later" : ""));
        load(hudtest::kTutorialScene);
        if (c.duringFirstSecond) {
            run(0.5);
        }
        stopper().ONlyOnceRetard = c.value;
        run(3);
        EXPECT_EQ(timeScale(), 1);
        EXPECT_EQ(stopper().ONlyOnceRetard, c.value);
        EXPECT_TRUE(shown(kPanel));
    }
}

TEST_F(TimeStopperTest, ContinueBeforeTheFirstSecondChangesNothing) {
    run(0.5);
    press(kContinue);
    EXPECT_EQ(timeScale(), 1);
    run(0.44);
    EXPECT_EQ(timeScale(), 1);
    run(0.1);
    EXPECT_EQ(timeScale(), 0);
}

TEST_F(TimeStopperTest, APageClosedBeforeTheFirstSecondFreezesNothing) {
    // The game's lessons close their page with Continue; pressed early, no page is left to
    // continue a freeze, so none comes.
    run(0.5);
    object(kPanel).setActive(false);
    run(3);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(TimeStopperTest, ResumingFromThePauseMenuAlsoEndsTheFreeze) {
    hillhold::GameplayController& battle = addBattle();
    runToFreeze();
    battle.Pause();
    EXPECT_EQ(timeScale(), 0);
    battle.unpause();
    EXPECT_EQ(timeScale(), 1);
    run(11);
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(TimeStopperTest, ThePauseComesOncePerSceneLoad) {
    runToFreeze();
    press(kContinue);
    run(12);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(stopper().ONlyOnceRetard, 1);

    load(hudtest::kTutorialScene);
    EXPECT_EQ(stopper().ONlyOnceRetard, 0);
    runToFreeze();
}

// Freezes the game from its tick once game time reaches `at`: a pause pressed, or a defeat
// frozen, in the very frame the tutorial's last wait runs out.
class FreezeAt : public engine::Component {
  public:
    double at = 1e9;
    void tick() override {
        if (world().time().time >= at) {
            world().time().timeScale = 0;
            at = 1e9;
        }
    }
};

TEST_F(TimeStopperTest, AFreezeInTheFrameTheLastWaitEndsIsKept) {
    auto& freeze = world.createObject("Freeze").addComponent<FreezeAt>();
    runToFreeze();
    freeze.at = now() + 10;  // when the tutorial's ten seconds after the freeze run out
    press(kContinue);
    run(12);
    EXPECT_EQ(timeScale(), 0);
}

}  // namespace
