#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/bot/BotPolicy.hpp"
#include "app/bot/ShopBot.hpp"
#include "app/sim/MissionRow.hpp"
#include "app/sim/ModeComparison.hpp"
#include "app/sim/Session.hpp"
#include "platform/content/ContentLibrary.hpp"

namespace sim {

class MissionTable;

// Plays missions first to last with the bot (docs/bot.md), carrying the profile from one to the
// next as a player's would: a lost mission is tried again up to the policy's retries, and the
// shop is visited after every attempt. The run ends at the last mission or at one it could not
// win. Every session of a run plays on the content read once, at its start. With compareHard
// K, each mission is first played K times in each mode from a copy of the profile
// (ModeComparison), which leaves the run as it would be without.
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
        int compareHard = 0;         // battles per mode before each mission; 0: none
    };

    // Throws engine::ContentError for faulty content.
    CampaignRunner(const MissionTable& missions, const bot::BotPolicy& policy, Options options);

    // progress: a line redrawn as it goes (none when null). Throws std::runtime_error when a
    // session cannot run (faulty content, a replay that cannot be written).
    std::vector<MissionRow> run(std::ostream* progress);
    // The profile's coins as the run left them.
    int coins() const;
    // The comparison's battles; none without compareHard.
    std::vector<ModeComparison::Row> comparisonRows() const;

  private:
    MissionRow battle(int mission, int attempt);
    void shop(MissionRow& row, Session& battle);
    bool backInMenu(Session& s);
    const engine::ContentLibrary& shopLibrary() const;

    const MissionTable& missions_;
    const bot::BotPolicy& policy_;
    Options options_;
    Profile profile_;
    bot::ShopBot::Progress shopPath_;  // the policy's path, walked on from visit to visit
    engine::ContentLibrary battleContent_;
    engine::ContentLibrary shopContent_;  // loaded only when it is another folder
    std::unique_ptr<ModeComparison> comparison_;
};

}  // namespace sim
