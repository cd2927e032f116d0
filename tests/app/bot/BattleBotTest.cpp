// The battle bot's account of a battle, against what the game itself counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/bot/BattleBot.hpp"
#include "app/bot/BotPolicy.hpp"
#include "app/sim/MissionTable.hpp"
#include "app/sim/Session.hpp"
#include "battle/GameplayStats.hpp"
#include "platform/scene/World.hpp"

namespace {

std::string fixture(const char* name) {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/fixtures/" + name;
}

// Troops the bot did not send itself, as when a press meant for another button lands on a troop
// button: the bot counts what it sees on the field, so one of them falling is one lost, and
// never fewer troops lost than none.
TEST(BattleBot, CountsTheTroopsLostByWhatTookTheFieldNotByItsPresses) {
    const sim::FixtureMissions missions(fixture("bot"), fixture("shop"));
    sim::Session s(missions.battleContent(), 1, {});
    missions.enter(s, 1);
    const bot::BotPolicy policy;
    bot::BattleBot player(s.world(), policy);

    // The game's own count, up to the win panel's press that leaves the battle.
    int deployed = 0, standing = 0;
    for (int frame = 0; frame < 20000 && !player.done(); ++frame) {
        if (frame == 200) {
            s.line("spawn Troop1 -6 -1");
            s.line("spawn Troop1 -6 -0.5");
        }
        if (frame == 400) s.line("call Troop1:GuardController.Die");
        player.beforeFrame();
        s.frame(0.02);
        if (const auto* count = s.world().findFirst<hillhold::GameplayStats>()) {
            deployed += std::max(0, count->TroopsNumber - standing);
            standing = count->TroopsNumber;
        }
    }
    ASSERT_TRUE(player.done());
    const bot::BattleStats& seen = player.stats();
    ASSERT_TRUE(seen.won);
    EXPECT_EQ(seen.troopsSent, deployed);
    EXPECT_EQ(seen.troopsLost, deployed - standing);
    EXPECT_GE(seen.troopsLost, 1);
}

}  // namespace
