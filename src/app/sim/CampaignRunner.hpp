#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot/BotPolicy.hpp"
#include "app/sim/Session.hpp"
#include "platform/content/ContentLibrary.hpp"

namespace sim {

class MissionTable;

// One attempt at one mission: a row of the runner's CSV.
struct MissionRow {
    int mission = 0;
    int attempt = 0;
    bool won = false;
    double gameSeconds = 0;
    float castleDamage = 0;  // percent of the castle's life bar
    int enemiesKilled = 0;
    int coinsEarned = 0;
    int coinsSpent = 0;      // in the shop visit after this attempt
    int upgradesBought = 0;  // the same
    int spellsCast = 0;
    int troopsLost = 0;
    int maxEnemies = 0;
    bool boss = false;  // a boss mission
};

// The CSV's header and one row, as the runner writes them.
std::string csvHeader();
std::string csvRow(const MissionRow& row);

// Plays missions first to last with the bot (docs/bot.md), carrying the profile from one to the
// next as a player's would: a lost mission is tried again up to the policy's retries, and the
// shop is visited after every attempt. The run ends at the last mission or at one it could not
// win. Every session of a run plays on the content read once, at its start.
class CampaignRunner {
  public:
    struct Options {
        int first = 1, last = 1;
        bool hard = false;
        int coins = 0;  // the profile's coins at the start
        uint64_t seed = 1;
        std::string replayDir;  // a replay per battle attempt here; empty: none
        double frameTime = 0.02;
        double missionLimit = 1200;  // game seconds before an attempt counts as lost
    };

    // Throws engine::ContentError for faulty content.
    CampaignRunner(const MissionTable& missions, const bot::BotPolicy& policy, Options options);

    // progress: a line redrawn as it goes (none when null). Throws std::runtime_error when a
    // session cannot run (faulty content, a replay that cannot be written).
    std::vector<MissionRow> run(std::ostream* progress);
    // The profile's coins as the run left them.
    int coins() const;

  private:
    MissionRow battle(int mission, int attempt);
    void shop(MissionRow& row, Session& battle);
    bool backInMenu(Session& s);
    const engine::ContentLibrary& shopLibrary() const;

    const MissionTable& missions_;
    const bot::BotPolicy& policy_;
    Options options_;
    Profile profile_;
    engine::ContentLibrary battleContent_;
    engine::ContentLibrary shopContent_;  // loaded only when it is another folder
};

}  // namespace sim
