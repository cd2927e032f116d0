/*
 * Turns mission rows into CSV text, with the outcome columns kept apart so that another table can
 * put its own leading columns before them.
 */
#include "app/sim/MissionRow.hpp"

#include <cstdio>

namespace sim {

std::string csvOutcomeHeader() {
    return "result,game_seconds,castle_damage_percent,enemies_killed,coins_earned,coins_spent,"
           "upgrades_bought,spells_cast,troops_lost,max_enemies_alive,boss";
}

std::string csvOutcome(const MissionRow& r) {
    // The fields follow csvOutcomeHeader's order, so change both together; a line over 255
    // characters would be cut, not overrun.
    char line[256];
    std::snprintf(line, sizeof line, "%s,%.2f,%.1f,%d,%d,%d,%d,%d,%d,%d,%d", r.won ? "won" : "lost",
                  r.gameSeconds, static_cast<double>(r.castleDamage), r.enemiesKilled,
                  r.coinsEarned, r.coinsSpent, r.upgradesBought, r.spellsCast, r.troopsLost,
                  r.maxEnemies, r.boss ? 1 : 0);
    return line;
}

std::string csvHeader() {
    return "mission,attempt," + csvOutcomeHeader();
}

std::string csvRow(const MissionRow& r) {
    return std::to_string(r.mission) + "," + std::to_string(r.attempt) + "," + csvOutcome(r);
}

}  // namespace sim
