// The menu bots on the game's own menu (content/, scene 1): the shop bot opens the upgrade
// window, shows each row's page with its tab, buys, puts the message away and equips; the
// challenge bot claims what the challenge window offers. Only pointer presses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/bot/BotPolicy.hpp"
#include "app/bot/ChallengeBot.hpp"
#include "app/bot/ShopBot.hpp"
#include "app/sim/Session.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace {

std::string content() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content";
}

int value(const sim::Profile& p, const char* key) {
    auto it = p.find(key);
    return it == p.end() ? -1 : it->second;
}

template <class Bot>
void play(sim::Session& s, Bot& bot) {
    for (int i = 0; i < 1500 && !bot.done(); ++i) {
        bot.beforeFrame();
        s.frame(0.02);
    }
    EXPECT_TRUE(bot.done());
    s.frame(0.02);
}

// A player past the first missions, so the menu shows no first-visit notes.
sim::Profile player(int coins, int kills) {
    return {{"Money", coins}, {"LevelCompleted", 3}, {"TotalKills", kills}};
}

TEST(GameMenuBot, BuysOnEveryPageThroughTheTabsAndEquips) {
    const bot::BotPolicy policy = bot::BotPolicy::parse(
        "buy castle.nests times 1\nbuy tower.archer times 1\nbuy troop.1 times 1\n"
        "buy magic.fire times 1\nbuy magic.rock times 1\nequip 2 rock\n",
        "policy");
    sim::Session s(content(), 1, player(5000, 0));
    s.line("load 1");
    // The coin label is read once the window is open: the count given here is not used.
    bot::ShopBot buyer(s.world(), policy, 0, bot::ShopLayout::game());
    play(s, buyer);
    EXPECT_EQ(buyer.bought(), 5);
    const sim::Profile p = s.profile();
    EXPECT_EQ(value(p, "Money"), 5000 - buyer.spent());
    EXPECT_EQ(value(p, "CastleBuildPoints"), 1);
    EXPECT_EQ(value(p, "FireSpell"), 2);  // a new player has the first level
    EXPECT_EQ(value(p, "StoneFall"), 1);
    EXPECT_EQ(value(p, "Slot2"), 4);
    EXPECT_EQ(value(p, "Level1Troop"), 1);
    EXPECT_FALSE(s.world().find("UI/UpgradeMenu")->activeInHierarchy()) << "window closed";
}

TEST(GameMenuBot, StopsWhereTheMenuSaysNotEnough) {
    const bot::BotPolicy policy = bot::BotPolicy::parse("buy castle.health\n", "policy");
    sim::Session s(content(), 1, player(40, 0));
    s.line("load 1");
    bot::ShopBot buyer(s.world(), policy, 0, bot::ShopLayout::game());
    play(s, buyer);
    EXPECT_EQ(buyer.bought(), 0);
    EXPECT_EQ(value(s.profile(), "Money"), 40);
}

TEST(GameMenuBot, ClaimsTheRewardsThatAreDue) {
    // Three victories are due either way; 30 kills make the first kill challenge (100) due too.
    int claimed[2] = {0, 0}, money[2] = {0, 0}, killChallenge[2] = {0, 0};
    for (const int i : {0, 1}) {
        sim::Session s(content(), 1, player(0, i == 0 ? 0 : 30));
        s.line("load 1");
        bot::ChallengeBot claimer(s.world(), bot::ChallengeBot::game());
        play(s, claimer);
        claimed[i] = claimer.claimed();
        money[i] = value(s.profile(), "Money");
        killChallenge[i] = value(s.profile(), "KillChallenge");
        EXPECT_FALSE(s.world().find("UI/ChallengeMenu")->activeInHierarchy());
    }
    EXPECT_GT(claimed[0], 0);
    EXPECT_EQ(claimed[1], claimed[0] + 1);
    EXPECT_EQ(money[1], money[0] + 100);
    EXPECT_EQ(killChallenge[1], killChallenge[0] + 1);
}

}  // namespace
