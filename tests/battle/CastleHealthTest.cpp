/*
 * Runs a castle component in a small battle world and checks how damage reaches its hit points,
 * percentage, looks, life bar and the lose panel. The fixture gives the battle controller a bar
 * and a hidden panel; castle() then fills the profile, builds the castle and steps the world,
 * after which the tests deal damage and read the public fields. Health and PercentageHealth are
 * separate tallies that can drift apart, and several tests pin down which of them drives what.
 */
#include "battle/CastleHealth.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/Registry.hpp"
#include "platform/ui/Image.hpp"
#include "units/fixtures/BattleFixture.hpp"

using namespace engine;
using battle_fixture::BattleTest;
using battle_fixture::kDt;
using hillhold::CastleHealth;

namespace {

class CastleHealthTest : public BattleTest {
  protected:
    CastleHealthTest() {
        bar = &world.createObject("Life Full").addComponent<Image>();
        battle->playerLife = bar;
        losePanel = &world.createObject("LosePanel");
        losePanel->setActive(false);
        battle->losePanel = losePanel;
    }

    // The castle with its three looks and four nests, begun.
    CastleHealth& castle(int level, int buildPoints = 0, float sceneHealth = 0) {
        // Level and build points have to be in the profile before the step below, since the castle
        // sets its hit points and hides its nests from them there.
        profile->CastleLevel = level;
        profile->CastleBuildPoints = buildPoints;
        GameObject& go = tagged("Castle", "Castle", {-8, 0}, 2);
        CastleHealth& c = go.addComponent<CastleHealth>();
        // Set between addComponent and the step, so that begin finds it: levels 0 to 4 overwrite
        // it, while 5 and -1 leave it standing.
        c.Health = sceneHealth;
        auto look = [&](const char* name, bool active) {
            GameObject& l = world.createObject(name, &go.transform());
            l.setActive(active);
            return Ref<GameObject>(&l);
        };
        // The three looks start hidden, so one that shows later was switched on by the castle
        // itself.
        c.CastleFull = look("Full", false);
        c.CastleBroken = look("Broken", false);
        c.CastleDestroyed = look("Destroyed", false);
        for (auto* nest : {&c.Castlenest1, &c.Castlenest2, &c.Castlenest3, &c.Castlenest4})
            *nest = look("Nest", true);
        world.step(kDt);
        return c;
    }
    // Which of full, broken, destroyed are showing.
    static std::vector<bool> looks(const CastleHealth& c) {
        return {c.CastleFull->activeSelf(), c.CastleBroken->activeSelf(),
                c.CastleDestroyed->activeSelf()};
    }
    static void hit(CastleHealth& c, float damage, int times) {
        for (int i = 0; i < times; ++i) c.DealDamage(damage);
    }

    Image* bar = nullptr;
    GameObject* losePanel = nullptr;
};

const std::vector<bool> kIntact{true, false, false}, kBroken{false, true, false},
    kDestroyed{false, false, true};

TEST_F(CastleHealthTest, StartingHitPointsFollowTheCastleLevelElseTheScenesValue) {
    const std::pair<int, float> cases[] = {{0, 200},  {1, 300}, {2, 500}, {3, 750},
                                           {4, 1000}, {5, 123}, {-1, 123}};
    for (auto [level, health] : cases) {
        SCOPED_TRACE(level);
        CastleHealth& c = castle(level, 0, 123);
        EXPECT_FLOAT_EQ(c.Health, health);
        // EnergyFraction is how many hit points make one percent: 300 at level 1 gives 3, so a hit
        // of 3 costs one percent.
        EXPECT_FLOAT_EQ(c.EnergyFraction, health / 100);
        EXPECT_FLOAT_EQ(c.PercentageHealth, 100);
        EXPECT_EQ(looks(c), kIntact);
        world.destroy(c.gameObject());
    }
}

TEST_F(CastleHealthTest, BoughtBuildPointsHideTheFirstNests) {
    // A count of 1, 2 or 4 hides that many nests, beginning with the first. Counts out of range, 5
    // and -1, hide none; they are not clamped to 4 or 0.
    const std::pair<int, std::vector<bool>> cases[] = {
        {0, {true, true, true, true}},   {1, {false, true, true, true}},
        {2, {false, false, true, true}}, {4, {false, false, false, false}},
        {5, {true, true, true, true}},   {-1, {true, true, true, true}},
    };
    for (const auto& [points, shown] : cases) {
        SCOPED_TRACE(points);
        CastleHealth& c = castle(4, points);
        EXPECT_EQ((std::vector<bool>{c.Castlenest1->activeSelf(), c.Castlenest2->activeSelf(),
                                     c.Castlenest3->activeSelf(), c.Castlenest4->activeSelf()}),
                  shown);
        world.destroy(c.gameObject());
    }
}

TEST_F(CastleHealthTest, HitsOfTwoBreakAtThirtyNineAndDestroyOnceAtTheHundredth) {
    // At level 0 the castle has 200 hit points, so a hit of 2 takes one percent. After 60 hits 40
    // percent is left and the full look still shows; the 61st hit brings 39 and the broken look.
    CastleHealth& c = castle(0);
    hit(c, 2, 30);
    EXPECT_FLOAT_EQ(c.PercentageHealth, 70);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.71f);  // the bar lags one hit behind
    hit(c, 2, 30);
    EXPECT_FLOAT_EQ(c.PercentageHealth, 40);
    EXPECT_EQ(looks(c), kIntact);
    hit(c, 2, 1);
    EXPECT_FLOAT_EQ(c.PercentageHealth, 39);
    EXPECT_EQ(looks(c), kBroken);

    hit(c, 2, 38);
    EXPECT_FLOAT_EQ(c.Health, 2);
    EXPECT_FALSE(losePanel->activeSelf());
    // Reading plays() also empties it, so the check below sees the sound of the last hit alone.
    plays();
    hit(c, 2, 1);
    EXPECT_FLOAT_EQ(c.Health, 0);
    EXPECT_FLOAT_EQ(c.PercentageHealth, 0);
    EXPECT_EQ(looks(c), kDestroyed);
    EXPECT_TRUE(losePanel->activeSelf());
    EXPECT_EQ(c.oneTime, 1);
    EXPECT_EQ(plays(), (std::vector<std::string>{"gameOver"}));

    // Later hits still count, but start no second defeat and no second sound.
    losePanel->setActive(false);
    hit(c, 2, 5);
    EXPECT_FLOAT_EQ(c.Health, -10);
    EXPECT_EQ(looks(c), kDestroyed);
    EXPECT_FALSE(losePanel->activeSelf());
    EXPECT_TRUE(plays().empty());
}

TEST_F(CastleHealthTest, AHitLargerThanTheLeftoverPercentageLeavesItAndStillDestroys) {
    CastleHealth& c = castle(0);
    // A hit of 3 out of 200 is 1.5 percent, so 66 hits take 198 points and 99 percent. The next
    // one is refused by the percentage but still lowers Health, and it is Health at or below 0
    // that destroys the castle.
    hit(c, 3, 66);
    EXPECT_FLOAT_EQ(c.PercentageHealth, 1);
    EXPECT_FLOAT_EQ(c.Health, 2);
    hit(c, 3, 1);  // 1.5 percent asked, 1.01 allowed
    EXPECT_FLOAT_EQ(c.PercentageHealth, 1);
    EXPECT_FLOAT_EQ(c.Health, -1);
    EXPECT_EQ(looks(c), kDestroyed);
    EXPECT_TRUE(losePanel->activeSelf());
}

TEST_F(CastleHealthTest, SubHealthLowersOnlyThePercentageWithTheSameTolerance) {
    CastleHealth& c = castle(0);
    c.SubHealth(120);  // 60 percent
    EXPECT_FLOAT_EQ(c.PercentageHealth, 40);
    c.SubHealth(80.02f);  // 40.01 percent: within the tolerance
    EXPECT_NEAR(c.PercentageHealth, -0.01f, 1e-4);
    c.SubHealth(2);  // more than is left: refused
    EXPECT_NEAR(c.PercentageHealth, -0.01f, 1e-4);
    // Neither the hit points, the looks nor the bar follow SubHealth, even with the percentage
    // below 0.
    EXPECT_FLOAT_EQ(c.Health, 200);
    EXPECT_EQ(looks(c), kIntact);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
}

TEST_F(CastleHealthTest, EnemiesReachItByNameAndItWorksWithoutBattleOrLooks) {
    CastleHealth& c = castle(0);
    const TypeInfo* info = Registry::instance().find("CastleHealth");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->op("SubHealth"), nullptr);
    ASSERT_TRUE(callOp(c, *info->op("DealDamage"), Value(50.0f)));
    EXPECT_FLOAT_EQ(c.Health, 150);
    EXPECT_FLOAT_EQ(c.PercentageHealth, 75);

    // The step completes the removal of the controller before the bare castle begins without one.
    // The profile still says level 0, so 200 - 500 gives -300, and the defeat is counted although
    // there is no panel to show.
    world.destroy(battle->gameObject());
    world.step(kDt);
    GameObject& bare = tagged("Bare", "Castle");
    CastleHealth& b = bare.addComponent<CastleHealth>();
    world.step(kDt);
    b.DealDamage(500);
    EXPECT_FLOAT_EQ(b.Health, -300);
    EXPECT_EQ(b.oneTime, 1);
}

}  // namespace
