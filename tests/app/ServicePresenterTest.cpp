// The apps' presenter on content that lacks its panels: the advert fails and the purchase is
// cancelled at once, said in the log, so the game is never left waiting on a dialogue.
#include "app/ServicePresenter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WorldSetup.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/LocalTestAds.hpp"
#include "platform/services/LocalTestStore.hpp"

namespace {

TEST(ServicePresenterTest, WithoutItsTemplatesShowsFailAndPurchasesCancel) {
    engine::World world;
    std::vector<std::string> log;
    app::setUpWorld(world, {0, [&log](const std::string& line) { log.push_back(line); }});
    app::ServicePresenter::install(world);
    auto& ads = engine::LocalTestAds::install(world);
    auto& store = engine::LocalTestStore::install(world);
    ads.initialize("g", true);
    store.setCatalogue({{"gems", "Bag of gems", "$0.99"}});
    std::vector<std::string> outcomes;
    store.addListener(
        {[&](const engine::Product&) { outcomes.push_back("complete"); },
         [&](const engine::Product&, const std::string& reason) { outcomes.push_back(reason); },
         {}});

    ads.show("rewardedVideo",
             [&](engine::ShowResult r) { outcomes.push_back(engine::showResultName(r)); });
    store.purchase("gems");
    EXPECT_TRUE(outcomes.empty()) << "never inside show() or purchase()";
    world.step(0.02);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Failed", "UserCancelled"}));
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(store.pending());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "[0] test services: the content has no TestAdvert template",
                       "[0] test services: the content has no StoreDialog template"}));
}

}  // namespace
