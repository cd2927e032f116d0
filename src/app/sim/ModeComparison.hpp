#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/BotPolicy.hpp"
#include "app/sim/BattleAttempt.hpp"
#include "app/sim/MissionRow.hpp"
#include "app/sim/Session.hpp"

namespace engine {
class ContentLibrary;
}  // namespace engine

namespace sim {

class MissionTable;

// The same player in both modes: a mission played `times` times in normal mode and as many in
// hard mode (`HardMode` 1, nothing else changed), each from a copy of the profile it is given
// and on seeds of its own, the same k for both modes. The copies are thrown away and no shop is
// visited, so whoever passed the profile carries on as if nothing had been played.
class ModeComparison {
  public:
    struct Row {
        bool hard = false;
        MissionRow battle;  // its attempt is k, from 1
    };

    // content, missions and policy must outlive it.
    ModeComparison(const engine::ContentLibrary& content, const MissionTable& missions,
                   const bot::BotPolicy& policy, int times, uint64_t seed,
                   BattleAttempt::Timing timing);

    // Plays the mission's battles from this profile; their rows join rows().
    void play(int mission, const Profile& profile);
    const std::vector<Row>& rows() const { return rows_; }
    int times() const { return times_; }

    // compare.csv: mission, mode (normal or hard), k, then the runner's columns from the result.
    static std::string csvHeader();
    static std::string csvRow(const Row& row);

  private:
    const engine::ContentLibrary& content_;
    const MissionTable& missions_;
    const bot::BotPolicy& policy_;
    int times_;
    uint64_t seed_;
    BattleAttempt::Timing timing_;
    std::vector<Row> rows_;
};

}  // namespace sim
