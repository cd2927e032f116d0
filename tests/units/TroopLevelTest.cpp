/*
 * Checks which health, damage and speed a troop takes from its kind's level in the profile, when
 * they are written, and what is left once a boost ends. Each test sets the profile before placing
 * a troop, then steps the world and reads the controller.
 */
#include <gtest/gtest.h>

#include "fixtures/troops/TroopScene.hpp"
#include "units/GuardController.hpp"

namespace {

using hillhold::GuardController;
using troop_fixture::kDt;
using troop_fixture::TroopTemplate;

class TroopLevelTest : public troop_fixture::TroopTest {
  protected:
    // Returns a reference, so that assigning to the result changes the profile. Any kind outside 1
    // to 3 selects the fourth field.
    int& levelOf(int kind) {
        switch (kind) {
            case 1:
                return profile->Level1Troop;
            case 2:
                return profile->Level2Troop;
            case 3:
                return profile->Level3Troop;
            default:
                return profile->Level4Troop;
        }
    }
};

TEST_F(TroopLevelTest, EachKindTakesItsLevelsRowOrKeepsTheTemplateWithoutOne) {
    struct Case {
        int kind;
        int level;
        float health;  // 77 / 9 / 0.9: the template's own values
        int damage;
        float speed;
    } cases[] = {
        {1, 0, 50, 1, 1.2f},   {1, 1, 100, 2, 1.25f}, {1, 5, 600, 11, 1.45f}, {1, 6, 77, 9, 0.9f},
        {1, -1, 77, 9, 0.9f},  {2, 0, 77, 9, 0.9f},   {2, 1, 250, 2, 0.75f},  {2, 4, 700, 8, 1.0f},
        {2, 5, 900, 10, 1.1f}, {3, 0, 77, 9, 0.9f},   {3, 2, 650, 4, 0.6f},   {3, 5, 1500, 7, 0.8f},
        {4, 0, 77, 9, 0.9f},   {4, 3, 1200, 4, 0.5f}, {4, 5, 2500, 6, 0.55f}, {4, 6, 77, 9, 0.9f},
    };
    // Each case gets its own spot and rally point 100 further on, away from the troops of earlier
    // cases.
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        TroopTemplate t(troopGraph, c.kind);
        // None of the rows listed above contains these three values, so a kept template can't be
        // mistaken for a row.
        t.health = 77;
        t.damage = 9;
        t.speed = 0.9f;
        // Has to precede place, since the first kind reads its level at creation.
        levelOf(c.kind) = c.level;
        y += 100;
        rallyAt({0, y});
        GuardController& g = place(t, {0, y});
        world.step(kDt);
        EXPECT_FLOAT_EQ(g.Health, c.health);
        EXPECT_EQ(g.damage, c.damage);
        EXPECT_FLOAT_EQ(g.startingMoveSpeed, c.speed);
        EXPECT_FLOAT_EQ(g.RepairMoveSpeed, c.speed);
        EXPECT_EQ(g.StartingDamage, c.damage);
    }
}

TEST_F(TroopLevelTest, TheFirstKindWritesItsRowAtCreationTheOthersAtBegin) {
    profile->Level1Troop = 2;
    profile->Level3Troop = 2;
    GuardController& first = place(TroopTemplate(troopGraph, 1), {0, 0});
    GuardController& third = place(TroopTemplate(troopGraph, 3), {0, 10});
    // No step has run yet: the first kind already has its row, while the third gets its 650 only
    // in the step below.
    EXPECT_FLOAT_EQ(first.Health, 200);
    EXPECT_FLOAT_EQ(third.Health, 50);
    world.step(kDt);
    EXPECT_FLOAT_EQ(third.Health, 650);
}

TEST_F(TroopLevelTest, ABoostsEndRestoresTheLevelsValuesWhereverTheComponentSits) {
    profile->TroopBuffSpell = 1;
    profile->Level2Troop = 3;  // 550 / 6 / 0.95
    for (bool levelFirst : {false, true}) {
        SCOPED_TRACE(levelFirst);
        TroopTemplate t(troopGraph, 2);
        t.levelFirst = levelFirst;
        const float y = levelFirst ? 100.0f : 200.0f;
        rallyAt({0, y});
        GuardController& g = place(t, {0, y});
        world.step(kDt);
        battle->IsUpgraded = true;
        frames(1);
        EXPECT_EQ(g.damage, 7);
        run(20.1);
        EXPECT_EQ(g.damage, 6);
        EXPECT_FLOAT_EQ(g.startingMoveSpeed, 0.95f);
        // Damage is back at the row's 6, but health is expected 25 above the row's 550.
        EXPECT_FLOAT_EQ(g.Health, 575);
    }
}

}  // namespace
