// The shop bot on the shop fixture: buys along the policy through the Buy buttons, keeps the
// reserve, equips with the Select buttons, and the profile's store shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/bot/BotPolicy.hpp"
#include "app/bot/ShopBot.hpp"
#include "app/sim/Session.hpp"

namespace {

std::string shopContent() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/fixtures/shop";
}

struct Visit {
    sim::Profile profile;
    int bought = 0, spent = 0;
};

Visit shop(sim::Profile profile, const std::string& policyText,
           bot::ShopBot::Progress* progress = nullptr) {
    const bot::BotPolicy policy = bot::BotPolicy::parse(policyText, "policy");
    const int coins = profile["Money"];
    sim::Session s(shopContent(), 1, profile);
    s.line("load 1");
    bot::ShopBot buyer(s.world(), policy, coins, bot::ShopLayout::fixture(), progress);
    for (int i = 0; i < 600 && !buyer.done(); ++i) {
        buyer.beforeFrame();
        s.frame(0.02);
    }
    EXPECT_TRUE(buyer.done());
    s.frame(0.02);
    return {s.profile(), buyer.bought(), buyer.spent()};
}

Visit shop(int coins, const std::string& policyText) {
    return shop({{"Money", coins}}, policyText);
}

int value(const sim::Profile& p, const char* key) {
    auto it = p.find(key);
    return it == p.end() ? -1 : it->second;
}

TEST(ShopBot, BuysAlongThePolicyAndEquips) {
    const Visit v = shop(300, "buy magic.time times 1\nequip 2 time\n");
    EXPECT_EQ(v.bought, 1);
    EXPECT_EQ(v.spent, 250);
    EXPECT_EQ(value(v.profile, "Money"), 50);
    EXPECT_EQ(value(v.profile, "TimeSpell"), 1);
    EXPECT_EQ(value(v.profile, "Slot2"), 2);
}

TEST(ShopBot, KeepsTheReserveAndSavesUpForTheNextRow) {
    // Slow time (250) would leave 50 of a reserve of 100: nothing is bought, not even the
    // cheaper build point after it, and a spell not owned is not equipped.
    const Visit v = shop(300, "reserve 100\nbuy magic.time\nbuy castle.nests\nequip 2 time\n");
    EXPECT_EQ(v.bought, 0);
    EXPECT_EQ(value(v.profile, "Money"), 300);
    EXPECT_EQ(value(v.profile, "TimeSpell"), -1);
    EXPECT_EQ(value(v.profile, "Slot2"), -1);
}

TEST(ShopBot, BuysARowUpToItsTopLevelThenTheNext) {
    // The build points cost 100 and then more; 1000 coins buy what they can in order.
    const Visit v = shop(1000, "buy castle.nests times 2\nbuy castle.health times 1\n");
    EXPECT_EQ(v.bought, 3);
    EXPECT_EQ(value(v.profile, "CastleBuildPoints"), 2);
    EXPECT_EQ(value(v.profile, "CastleLevel"), 1);
    EXPECT_EQ(value(v.profile, "Money"), 1000 - v.spent);
}

TEST(ShopBot, AVisitGoesOnAlongThePathWhereTheLastStopped) {
    // The first visit buys the build point (100) and cannot afford the castle (150); the
    // second goes on with the castle rather than buying the row "times 1" again.
    const std::string policy = "buy castle.nests times 1\nbuy castle.health times 1\n";
    bot::ShopBot::Progress path;
    Visit first = shop({{"Money", 120}}, policy, &path);
    EXPECT_EQ(value(first.profile, "CastleBuildPoints"), 1);
    EXPECT_EQ(value(first.profile, "CastleLevel"), 0);
    first.profile["Money"] = 200;
    const Visit second = shop(first.profile, policy, &path);
    EXPECT_EQ(second.bought, 1);
    EXPECT_EQ(value(second.profile, "CastleBuildPoints"), 1);
    EXPECT_EQ(value(second.profile, "CastleLevel"), 1);
    EXPECT_EQ(value(second.profile, "Money"), 50);
}

}  // namespace
