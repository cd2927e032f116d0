/*
 * Drives a rock fall through a stepped world and checks how many stones come, when, where and from
 * which template. rockFall sets the level and the scene fields and runs one frame, so that HowMany
 * and waitingTime are settled before a test casts. The cast then goes on by itself while watch
 * steps the world and newDrops reads what the templates have recorded. A stone is handed out by
 * newDrops once, so a test that calls it twice must add up the parts itself.
 */
#include "spells/StoneFall.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/reflect/Registry.hpp"
#include "spells/SpellFixture.hpp"
#include "spells/Stone.hpp"

using namespace engine;
using hillhold::StoneFall;
using spell_fixture::kDt;
using spell_fixture::SpellTest;
using spell_fixture::StoneTemplate;

namespace {

struct Drop {
    double at;
    Vec3 where;
};

class StoneFallTest : public SpellTest {
  protected:
    // The battle's rock fall at this level, begun; stones come from the first two of its three
    // templates and appear at the height of MiddleOfMap.
    StoneFall& rockFall(int level, int sceneHowMany = 7) {
        // The level and the scene fields must be in place before frames(1), because begin works
        // out the final count from them: level 2 replaces the scene's 7 with 40, while level 0
        // keeps it.
        profile->StoneFall = level;
        GameObject& middle = world.createObject("MiddleOfMap");
        middle.transform().setPosition({-3, 6, 4});
        StoneFall& fall = world.createObject("RockFall").addComponent<StoneFall>();
        fall.stones = {&small, &large, &unused};
        fall.NumberOfStones = 2;
        fall.MiddleOfMap = &middle;
        fall.HowMany = sceneHowMany;
        frames(1);
        return fall;
    }
    // Stones placed since the last call, where they were placed (a stone only falls from the
    // next physics step on).
    std::vector<Drop> newDrops() {
        std::vector<Drop> out;
        for (StoneTemplate* t : {&small, &large, &unused}) {
            // Each template records its own stones, so each needs its own mark of how far it has
            // been read. The sort below merges the lists by time.
            size_t& seen = seen_[t == &small ? 0 : t == &large ? 1 : 2];
            for (; seen < t->placed.size(); ++seen)
                out.push_back({t->placedAt[seen], t->placed[seen]->transform().position()});
        }
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.at < b.at; });
        return out;
    }
    // Runs for `seconds` frame by frame, collecting the drops.
    std::vector<Drop> watch(double seconds) {
        std::vector<Drop> all = newDrops();
        // Adding 0.5 rounds to the nearest whole frame, so a quotient that comes out as 44.999
        // still gives 45 frames.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            world.step(kDt);
            for (const Drop& d : newDrops()) all.push_back(d);
        }
        return all;
    }

    StoneTemplate small{"SmallStone"}, large{"LargeStone"}, unused{"UnusedStone"};

  private:
    size_t seen_[3] = {0, 0, 0};
};

TEST_F(StoneFallTest, ALevelTwoCastDropsFortyStonesATenthApartAlongTheLine) {
    StoneFall& fall = rockFall(2);
    EXPECT_EQ(fall.HowMany, 40);
    EXPECT_FLOAT_EQ(fall.waitingTime, 0.1f);

    const double cast = world.time().time;
    fall.StartStoneFall();
    EXPECT_EQ(newDrops().size(), 1u) << "the first stone comes at once";
    std::vector<Drop> drops = watch(7);
    ASSERT_EQ(drops.size(), 39u);
    // The first stone was already taken by newDrops above, so it goes back in to start the first
    // interval. Its empty position is not read: the loop begins at 1 and the x comparison uses
    // stones 1 and 2.
    drops.insert(drops.begin(), Drop{cast, {}});
    for (size_t i = 1; i < drops.size(); ++i) {
        EXPECT_NEAR(drops[i].at - drops[i - 1].at, 0.1, kDt + 1e-6) << i;
        EXPECT_GE(drops[i].where.x, -21);
        EXPECT_LE(drops[i].where.x, 10);
        EXPECT_FLOAT_EQ(drops[i].where.y, 6);
        EXPECT_FLOAT_EQ(drops[i].where.z, 0);
    }
    EXPECT_NE(drops[1].where.x, drops[2].where.x) << "each stone at its own x";
    EXPECT_FALSE(small.placed.empty());
    EXPECT_FALSE(large.placed.empty());
    EXPECT_TRUE(unused.placed.empty()) << "only the first NumberOfStones templates";
    EXPECT_EQ(fall.StoneCounter, 0) << "ready again a second after the last stone";
}

TEST_F(StoneFallTest, TheCounterIsReadyAgainOneSecondAfterTheLastStone) {
    StoneFall& fall = rockFall(1);
    // The loop ends in the frame that brings the counter to 35, so the waits below are measured
    // from the last stone. The ten-second bound turns a stalled fall into a failed check instead
    // of a hang.
    fall.StartStoneFall();
    while (fall.StoneCounter < 35 && world.time().time < 10) world.step(kDt);
    EXPECT_EQ(small.placed.size() + large.placed.size(), 35u);
    run(0.9);
    EXPECT_EQ(fall.StoneCounter, 35);
    run(0.3);
    EXPECT_EQ(fall.StoneCounter, 0);
    EXPECT_EQ(small.placed.size() + large.placed.size(), 35u);
}

TEST_F(StoneFallTest, ASecondCastDuringTheFallSharesTheCountAndAddsNoStone) {
    StoneFall& fall = rockFall(2);
    fall.StartStoneFall();
    std::vector<Drop> drops = watch(1.5);
    // About fifteen of the forty stones are down by now. Both casts count on the same
    // StoneCounter, so the total stays at 40.
    fall.StartStoneFall();
    for (const Drop& d : watch(5)) drops.push_back(d);
    EXPECT_EQ(drops.size(), 40u);
    EXPECT_EQ(fall.StoneCounter, 0);
}

TEST_F(StoneFallTest, ACastWhileTheCountIsFullMakesNoStoneAndOnlyResetsItASecondLater) {
    StoneFall& fall = rockFall(3);
    fall.StoneCounter = fall.HowMany;  // just after a fall
    // The cast has no stone left to drop but still starts the one-second wait: the counter is 50
    // after 0.9 s and 0 after 1.1 s.
    fall.StartStoneFall();
    EXPECT_TRUE(watch(0.9).empty());
    EXPECT_EQ(fall.StoneCounter, 50);
    run(0.2);
    EXPECT_EQ(fall.StoneCounter, 0);
    EXPECT_TRUE(newDrops().empty());

    // ResetStats, for the scene to call, readies a full count at once.
    fall.StoneCounter = fall.HowMany;
    const OpInfo* reset = Registry::instance().of(fall)->op("ResetStats");
    ASSERT_NE(reset, nullptr);
    callOp(fall, *reset, Value());
    fall.StartStoneFall();
    EXPECT_EQ(newDrops().size(), 1u);
}

TEST_F(StoneFallTest, OutsideLevelsOneToFiveTheScenesCountFallsOneFrameApartAndHurtsNothing) {
    for (int level : {0, 6}) {
        SCOPED_TRACE(level);
        StoneFall& fall = rockFall(level, 5);
        EXPECT_EQ(fall.HowMany, 5);
        EXPECT_FLOAT_EQ(fall.waitingTime, 0);
        fall.StartStoneFall();
        std::vector<Drop> drops = newDrops();
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].at, world.time().time);
        for (int i = 1; i < 5; ++i) {
            world.step(kDt);
            EXPECT_EQ(newDrops().size(), 1u) << "frame " << i;
        }
        run(0.5);
        EXPECT_TRUE(newDrops().empty());
        for (StoneTemplate* t : {&small, &large})
            for (const Ref<GameObject>& s : t->placed) {
                // The placed lists carry on from level 0 to level 6, so the second pass meets
                // references to stones that are gone by then.
                if (!s) continue;
                EXPECT_EQ(s->getComponent<hillhold::Stone>()->damage, 0);
            }
        run(2);
        world.destroy(fall.gameObject());
    }
}

TEST_F(StoneFallTest, ANumberOfStonesPastTheListDrawsOnlyFromTheListAndEmptyEntriesStillCount) {
    StoneFall& fall = rockFall(0, 30);
    // These fields change after begin, so the fall has to read them when it drops. Drawing the
    // empty entry raises StoneCounter without placing anything, which is why fewer than 30 drops
    // still end at a counter of 30.
    fall.stones = {&small, nullptr};
    fall.NumberOfStones = 5;
    fall.StartStoneFall();
    const std::vector<Drop> drops = watch(0.8);
    EXPECT_GT(drops.size(), 0u);
    EXPECT_LT(drops.size(), 30u);
    EXPECT_TRUE(large.placed.empty());
    EXPECT_EQ(fall.StoneCounter, 30);
    run(1.2);
    EXPECT_EQ(fall.StoneCounter, 0);
}

}  // namespace
