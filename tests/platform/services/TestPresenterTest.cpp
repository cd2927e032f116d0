// The local test services with a presenter: what starts goes to the player, and the player's
// answer, not the scripted outcome, ends it at the next frame start.
#include "platform/services/TestPresenter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/World.hpp"
#include "platform/services/LocalTestAds.hpp"
#include "platform/services/LocalTestStore.hpp"

using namespace engine;

namespace {

// Keeps what it was shown, and the answers, for the test to give.
struct RecordingPresenter : AdPresenter, StorePresenter {
    // Stores the answer without calling it, so the advert stays open until the test decides.
    void presentAdvert(std::string_view placement,
                       std::function<void(ShowResult)> answer) override {
        // placement is a view, so the string built here keeps the text after the call returns.
        shown.emplace_back(placement);
        advertAnswer = std::move(answer);
    }
    void presentPurchase(const Product& product, std::function<void(bool)> answer) override {
        shown.push_back(product.title + " " + product.price);
        storeAnswer = std::move(answer);
    }
    std::vector<std::string> shown;
    std::function<void(ShowResult)> advertAnswer;
    std::function<void(bool)> storeAnswer;
};

class TestPresenterTest : public ::testing::Test {
  protected:
    // Everything is wired before a test starts: one product in the catalogue, one presenter for
    // both services, and a listener that turns purchase results into lines in outcomes.
    TestPresenterTest() {
        ads.initialize("g", true);
        ads.setPresenter(&presenter);
        store.setPresenter(&presenter);
        store.setCatalogue({{"gems", "Bag of gems", "$0.99"}});
        store.addListener({[this](const Product& p) {
                               outcomes.push_back("complete " + p.id + " " +
                                                  store.lastTransactionId());
                           },
                           [this](const Product& p, const std::string& reason) {
                               outcomes.push_back("failed " + p.id + " " + reason);
                           },
                           {}});
    }
    AdsService::Callback record() {
        return [this](ShowResult r) { outcomes.push_back(showResultName(r)); };
    }
    // Declared before world and so destroyed after it: the services keep a pointer to the
    // presenter. world in turn must come before ads and store, whose initializers install into it.
    RecordingPresenter presenter;
    World world;
    LocalTestAds& ads = LocalTestAds::install(world);
    LocalTestStore& store = LocalTestStore::install(world);
    std::vector<std::string> outcomes;
};

TEST_F(TestPresenterTest, AdvertEndsAsThePlayerAnswersOnceNotAsScripted) {
    for (ShowResult answer : {ShowResult::Finished, ShowResult::Skipped}) {
        outcomes.clear();
        // The scripted result differs from both answers tried, so a script that won over the
        // player would show in outcomes.
        ads.setOutcome(ShowResult::Failed);
        ads.show("rewardedVideo", record());
        // show hands the advert to the presenter at once, without waiting for a frame.
        ASSERT_TRUE(presenter.advertAnswer);
        for (int i = 0; i < 3; ++i) world.step(0.02);  // the player watches
        EXPECT_TRUE(outcomes.empty());
        EXPECT_TRUE(ads.showing());
        ads.show("rewardedVideo", record());  // one is on screen: refused, not presented
        world.step(0.02);
        // This Failed belongs to the second, refused show; the first advert is still waiting for
        // its answer.
        EXPECT_EQ(outcomes, std::vector<std::string>{"Failed"});
        presenter.advertAnswer(answer);
        presenter.advertAnswer(ShowResult::Failed);  // a second answer is ignored
        EXPECT_EQ(outcomes.size(), 1u) << "never inside the answer";
        world.step(0.02);
        EXPECT_EQ(outcomes, (std::vector<std::string>{"Failed", showResultName(answer)}));
        EXPECT_FALSE(ads.showing());
    }
    // show ran four times over the two rounds, but the refused ones did not reach the presenter.
    EXPECT_EQ(presenter.shown, (std::vector<std::string>{"rewardedVideo", "rewardedVideo"}));
}

TEST_F(TestPresenterTest, ShowThatCannotStartIsNeverPresented) {
    ads.setReady("rewardedVideo", false);
    ads.show("rewardedVideo", record());
    world.step(0.02);
    EXPECT_EQ(outcomes, std::vector<std::string>{"Failed"});
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(TestPresenterTest, PurchaseConfirmedOnceOrCancelledByThePlayer) {
    store.setCancel("PaymentDeclined");  // scripted; the player's answer wins
    store.purchase("gems");
    store.purchase("gems");   // the dialogue is up: pending
    store.purchase("sword");  // not in the catalogue: never presented
    world.step(0.02);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed gems ExistingPurchasePending",
                                                  "failed sword ProductUnavailable"}));
    // Two failures have been delivered, and the first purchase is still open behind them.
    EXPECT_TRUE(store.pending());
    presenter.storeAnswer(true);
    presenter.storeAnswer(true);  // a double click buys once
    world.step(0.02);
    EXPECT_EQ(outcomes.back(), "complete gems local-1");
    // A completed purchase stays counted as undelivered here, since nothing in this test hands it
    // over.
    EXPECT_EQ(store.undelivered(), 1);
    world.step(0.02);
    // Two failures and one completion: a further frame must not announce the same purchase again.
    EXPECT_EQ(outcomes.size(), 3u);

    store.purchase("gems");
    presenter.storeAnswer(false);
    world.step(0.02);
    // The player's refusal gives UserCancelled, not the scripted PaymentDeclined, and the earlier
    // purchase remains the one undelivered.
    EXPECT_EQ(outcomes.back(), "failed gems UserCancelled");
    EXPECT_EQ(store.undelivered(), 1);
    EXPECT_EQ(presenter.shown,
              (std::vector<std::string>{"Bag of gems $0.99", "Bag of gems $0.99"}));
}

TEST(TestPresenterLifetime, AnswersAfterTheServicesAreGoneAreVoid) {
    // Declared outside the block so that the saved answers outlive the World and both services.
    RecordingPresenter presenter;
    {
        World world;
        auto& ads = LocalTestAds::install(world);
        ads.initialize("g", true);
        ads.setPresenter(&presenter);
        ads.show("rewardedVideo", [](ShowResult) { FAIL() << "delivered after the world"; });
        auto& store = LocalTestStore::install(world);
        store.setCatalogue({{"gems", "Bag of gems", "$0.99"}});
        store.setPresenter(&presenter);
        store.purchase("gems");
    }
    // These call into services that no longer exist, so an answer has to notice that its service
    // is gone instead of reaching through a stale pointer.
    presenter.advertAnswer(ShowResult::Finished);
    presenter.storeAnswer(true);
}

}  // namespace
