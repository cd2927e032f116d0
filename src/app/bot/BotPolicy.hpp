#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace bot {

// A bad policy line: "FILE:LINE: why".
class PolicyError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How the bot spends and plays (docs/bot.md, "Policies"). The defaults are a sensible player.
struct BotPolicy {
    struct Purchase {
        std::string row;  // a shop row, e.g. "castle.health" (ShopBot::rows() lists them)
        int times = 0;    // at most this many levels of it; 0: as many as there are
    };

    std::vector<Purchase> buys;  // the upgrade path, first row first
    int reserve = 0;             // coins never spent in the shop
    std::string slot1, slot2;    // spells to equip ("fire", "time", "boost", "rock", "energy")
    bool watchAd = true;         // the rewarded advertisement after a win
    int retries = 3;             // attempts at a lost mission after the first
    int spellCrowd = 3;          // enemies on the field that make a spell worth casting
    float troopReach = 9;        // world units from the castle within which troops are sent
    float energyFloor = 30;      // energy left for the archer's and troops' needs by towers

    // Reads a policy file; throws PolicyError naming the file, line and problem.
    static BotPolicy load(const std::string& file);
    // The same from text; `name` stands for the file in errors.
    static BotPolicy parse(const std::string& text, const std::string& name);
};

}  // namespace bot
