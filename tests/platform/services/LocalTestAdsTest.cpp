/*
 * Shows test ads and checks when and with what result the callback is called. Every outcome,
 * including a refusal, arrives through the callback during a later World::step and never inside
 * show(). The tests therefore follow one pattern: initialize, show, step, then compare the
 * collected results.
 */
#include "platform/services/LocalTestAds.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/World.hpp"

using namespace engine;

namespace {

class LocalTestAdsTest : public ::testing::Test {
  protected:
    AdsService::Callback record() {
        return [this](ShowResult r) { results.push_back(r); };
    }
    World world;
    // Built from world, so it has to be declared after it: members are initialised in order of
    // declaration.
    LocalTestAds& ads = LocalTestAds::install(world);
    std::vector<ShowResult> results;
};

TEST_F(LocalTestAdsTest, IsTheWorldsServiceAndNeedsInitialising) {
    EXPECT_EQ(&AdsService::of(world), &ads);
    // A second install returns the service already there instead of replacing it.
    EXPECT_EQ(&LocalTestAds::install(world), &ads);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.show("rewardedVideo", record());
    world.step(0.02);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    ads.initialize("1234567", true);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_EQ(ads.gameId(), "1234567");
}

TEST_F(LocalTestAdsTest, ShowEndsNextFrameWithTheOutcomeSet) {
    ads.initialize("g", true);
    for (ShowResult outcome : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        results.clear();
        ads.setOutcome(outcome);
        ads.show("rewardedVideo", record());
        EXPECT_TRUE(results.empty()) << "never inside show()";
        EXPECT_TRUE(ads.showing());
        world.step(0.02);
        EXPECT_EQ(results, std::vector<ShowResult>{outcome});
        EXPECT_FALSE(ads.showing()) << showResultName(outcome);
    }
}

TEST_F(LocalTestAdsTest, UnreadyPlacementAndASecondShowFail) {
    ads.initialize("g", true);
    ads.setReady("banner", false);
    EXPECT_FALSE(ads.isReady("banner"));
    ads.show("banner", record());
    ads.show("rewardedVideo", record());
    ads.show("rewardedVideo", record());  // one is already running
    world.step(0.02);
    // Results keep the order of the calls: the unready banner, the show that ran, then the one
    // refused because of it. No outcome was set, so the one that ran ends as Finished.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished,
                                                ShowResult::Failed}));
}

TEST_F(LocalTestAdsTest, ShowFromACallbackWaitsForTheFrameAfter) {
    ads.initialize("g", true);
    ads.show("rewardedVideo", [this](ShowResult r) {
        results.push_back(r);
        // A request made during delivery must not be served by the same step. Otherwise two
        // results would be there after the first frame, and a callback that keeps asking would
        // never let the step end.
        ads.show("rewardedVideo", record());
    });
    world.step(0.02);
    EXPECT_EQ(results.size(), 1u);
    world.step(0.02);
    EXPECT_EQ(results.size(), 2u);
}

}  // namespace
