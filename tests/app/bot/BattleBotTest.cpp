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
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace {

std::string source(const std::string& path) {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/" + path;
}

std::string fixture(const char* name) {
    return source(std::string("tests/fixtures/") + name);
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

// The game's HUD closes the tower panel on every choice, one too dear too. With the red tower
// owned and the energy held at 40 by the storage, the red (60) is chosen first and closes the
// panel; the bot opens it again and builds the archer tower (30), where it once gave up on towers
// for the mission.
TEST(BattleBot, OpensTheTowerPanelAgainAfterAChoiceTooDearClosedIt) {
    sim::Session s(source("content"), 1, {{"HardMode", 1}, {"Energy", 40}, {"Red", 1}});
    s.line("load 8");
    bot::BotPolicy policy;
    policy.energyFloor = 0;
    bot::BattleBot player(s.world(), policy);
    for (int frame = 0; frame < 250; ++frame) {
        player.beforeFrame();
        s.frame(0.02);
    }
    const engine::GameObject* point = s.world().find("BuildPoints/Point1");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->tag(), "Space Full");
}

}  // namespace
