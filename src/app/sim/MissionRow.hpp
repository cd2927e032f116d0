#pragma once

#include <string>

namespace sim {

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
// The columns from the result on, for files that name the attempt otherwise.
std::string csvOutcomeHeader();
std::string csvOutcome(const MissionRow& row);

}  // namespace sim
