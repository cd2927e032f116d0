#include "app/sim/BattleAttempt.hpp"

#include <string>

#include "app/bot/BattleBot.hpp"
#include "app/sim/MissionTable.hpp"
#include "battle/GameplayController.hpp"
#include "platform/scene/World.hpp"

namespace sim {

BattleAttempt::BattleAttempt(const engine::ContentLibrary& content, const Profile& profile,
                             uint64_t seed, Timing timing)
    : before_(profile), timing_(timing), session_(content, seed, profile) {}

MissionRow BattleAttempt::play(const MissionTable& missions, const bot::BotPolicy& policy,
                               int mission) {
    Session& s = session_;
    // The test advertisement plays to its end, as a player watching it would.
    s.line("ads ready rewardedVideo true");
    s.line("ads outcome finished");
    s.line("dt " + std::to_string(timing_.frameTime));
    missions.enter(s, mission);

    bot::BattleBot player(s.world(), policy);
    long long frames = 0;
    const auto limit = static_cast<long long>(timing_.missionLimit / timing_.frameTime);
    // What the mission table says, read from the mission itself (the runner is no player).
    const auto* battle = s.world().findFirst<hillhold::GameplayController>();
    const bool boss = battle && battle->BossRound;
    for (; !player.done() && frames < limit; ++frames) {
        player.beforeFrame();
        s.frame(timing_.frameTime);
    }
    // The win panel's back button loads the menu, which adds the payout and saves.
    for (int i = 0; i < 3; ++i) s.frame(timing_.frameTime);

    const Profile after = s.profile();
    const bot::BattleStats& seen = player.stats();
    MissionRow row;
    row.mission = mission;
    row.won = seen.won;
    row.gameSeconds = static_cast<double>(frames) * timing_.frameTime;
    row.castleDamage = seen.over ? seen.castleDamage : 100;
    row.enemiesKilled = profileValue(after, "TotalKills") - profileValue(before_, "TotalKills");
    row.coinsEarned = profileValue(after, "Money") - profileValue(before_, "Money");
    row.spellsCast = seen.spellsCast;
    row.troopsLost = seen.troopsLost;
    row.maxEnemies = seen.maxEnemies;
    row.boss = boss;
    return row;
}

}  // namespace sim
