#include "app/sim/ModeComparison.hpp"

namespace sim {

namespace {

uint64_t mix(uint64_t x) {  // splitmix64's finaliser
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The run's own attempts count their seeds up from seed * 1000003 + mission * 101; these are
// scrambled from the run's seed, the mission and k instead, so they land on none of those but
// by a one in 2^64 chance, and differ from mission to mission and from run to run.
uint64_t comparisonSeed(uint64_t seed, int mission, int k) {
    return mix(mix(mix(seed) ^ static_cast<uint64_t>(mission)) ^ static_cast<uint64_t>(k));
}

}  // namespace

ModeComparison::ModeComparison(const engine::ContentLibrary& content, const MissionTable& missions,
                               const bot::BotPolicy& policy, int times, uint64_t seed,
                               BattleAttempt::Timing timing)
    : content_(content),
      missions_(missions),
      policy_(policy),
      times_(times),
      seed_(seed),
      timing_(timing) {}

void ModeComparison::play(int mission, const Profile& profile) {
    for (const bool hard : {false, true}) {
        Profile player = profile;
        if (hard) player["HardMode"] = 1;
        for (int k = 1; k <= times_; ++k) {
            BattleAttempt attempt(content_, player, comparisonSeed(seed_, mission, k), timing_);
            Row row{hard, attempt.play(missions_, policy_, mission)};
            row.battle.attempt = k;
            rows_.push_back(row);
        }
    }
}

std::string ModeComparison::csvHeader() {
    return "mission,mode,k," + csvOutcomeHeader();
}

std::string ModeComparison::csvRow(const Row& r) {
    return std::to_string(r.battle.mission) + (r.hard ? ",hard," : ",normal,") +
           std::to_string(r.battle.attempt) + "," + csvOutcome(r.battle);
}

}  // namespace sim
