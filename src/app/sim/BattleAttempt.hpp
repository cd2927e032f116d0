#pragma once

#include <cstdint>

#include "app/bot/BotPolicy.hpp"
#include "app/sim/MissionRow.hpp"
#include "app/sim/Session.hpp"

namespace engine {
class ContentLibrary;
}  // namespace engine

namespace sim {

class MissionTable;

// One attempt at one mission: a session of its own on the profile, the mission entered as the
// mission table says and played by the bot (docs/bot.md) to its end or the time limit. After a
// win the session is back in the menu, with the payout in its profile.
class BattleAttempt {
  public:
    struct Timing {
        double frameTime = 0.02;
        double missionLimit = 1200;  // game seconds before an attempt counts as lost
    };

    // content must outlive the attempt. Throws engine::ContentError for faulty content.
    BattleAttempt(const engine::ContentLibrary& content, const Profile& profile, uint64_t seed,
                  Timing timing);

    // Plays it. The row's attempt and shop columns are left at 0 (the caller's to fill). Throws
    // std::runtime_error when the mission cannot be entered.
    MissionRow play(const MissionTable& missions, const bot::BotPolicy& policy, int mission);
    Session& session() { return session_; }

  private:
    Profile before_;
    Timing timing_;
    Session session_;
};

}  // namespace sim
