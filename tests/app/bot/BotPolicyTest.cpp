/*
 * Feeds policy text to BotPolicy::parse and checks both ways it can end. A well-formed text must
 * come back as filled fields with its # comments ignored; a faulty one must throw a PolicyError
 * whose message gives the source name, the line and the fault. Both tests pass "p" as the source
 * name, so the expected messages start with "p:".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/BotPolicy.hpp"

namespace {

using bot::BotPolicy;

TEST(BotPolicy, ReadsEverySetting) {
    const BotPolicy p = BotPolicy::parse(
        "# a comment line\n"
        "reserve 40   # kept back\n"
        "buy castle.health times 2\n"
        "buy magic.rock\n"
        "equip 2 rock\n"
        "watch-ad no\n"
        "retries 1\n"
        "spell-crowd 5\n"
        "troop-reach 6\n"
        "energy-floor 12\n",
        "p");
    EXPECT_EQ(p.reserve, 40);
    ASSERT_EQ(p.buys.size(), 2u);
    EXPECT_EQ(p.buys[0].row, "castle.health");
    EXPECT_EQ(p.buys[0].times, 2);
    EXPECT_EQ(p.buys[1].row, "magic.rock");
    // A buy line without "times" leaves 0, which no written count can give, since "times 0" is
    // refused below.
    EXPECT_EQ(p.buys[1].times, 0);
    EXPECT_EQ(p.slot1, "");
    EXPECT_EQ(p.slot2, "rock");
    EXPECT_FALSE(p.watchAd);
    EXPECT_EQ(p.retries, 1);
    EXPECT_EQ(p.spellCrowd, 5);
    EXPECT_EQ(p.troopReach, 6);
    EXPECT_EQ(p.energyFloor, 12);
}

TEST(BotPolicy, NamesTheLineAndTheFault) {
    // Messages are compared whole, so rewording an error means changing it here. The second text
    // opens with an empty line, which still counts: its fault is on p:2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"buy castle.roof", "p:1: unknown shop row 'castle.roof'"},
        {"\nbuy castle.health twice", "p:2: expected 'times N' after the row"},
        {"buy castle.health times 0", "p:1: 'buy' needs a whole number from 1"},
        {"reserve -5", "p:1: 'reserve' needs a whole number from 0"},
        {"equip 3 fire", "p:1: there are two spell slots"},
        {"equip 1 lightning", "p:1: unknown spell 'lightning'"},
        {"watch-ad maybe", "p:1: 'watch-ad' needs yes or no"},
        {"retries 2 3", "p:1: unexpected '3'"},
        {"speed 9", "p:1: unknown setting 'speed'"},
    };
    for (const auto& [text, message] : cases) {
        try {
            BotPolicy::parse(text, "p");
            // Reached only when parse returns without throwing; the loop then goes on to the next
            // case.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const bot::PolicyError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
