/*
 * Turns a policy file into a BotPolicy, one setting to a line. load() reads the whole file and
 * hands its text to parse(), which starts from the defaults, so a setting left out keeps its
 * default. The first word of a line chooses the branch, the branch takes its values, and leftover
 * words are rejected. The first problem throws, so a caller gets a complete policy or none.
 */
#include "app/bot/BotPolicy.hpp"

#include <fstream>
#include <sstream>

#include "app/bot/ShopBot.hpp"

namespace bot {

namespace {

const std::vector<std::string> kSpells = {"fire", "time", "boost", "rock", "energy"};

bool known(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

BotPolicy BotPolicy::load(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw PolicyError(file + ": cannot read the policy");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file);
}

BotPolicy BotPolicy::parse(const std::string& text, const std::string& name) {
    BotPolicy p;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Comments go before the split into words, so a line with nothing else has no key and is
        // skipped. It still counts in number, which keeps error messages on the right line.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) continue;
        auto fail = [&](const std::string& why) {
            throw PolicyError(name + ":" + std::to_string(number) + ": " + why);
        };
        auto integer = [&](int low) {
            int n = 0;
            if (!(words >> n) || n < low)
                fail("'" + key + "' needs a whole number from " + std::to_string(low));
            return n;
        };
        auto word = [&](const char* what) {
            std::string w;
            if (!(words >> w)) fail("'" + key + "' needs " + what);
            return w;
        };
        if (key == "buy") {
            Purchase buy{word("a shop row"), 0};
            if (!known(ShopBot::rows(), buy.row)) fail("unknown shop row '" + buy.row + "'");
            std::string times;
            if (words >> times) {
                if (times != "times") fail("expected 'times N' after the row");
                // Zero is refused because a stored 0 means no limit, which is what leaving the
                // words out gives: "buy castle.health times 2" stores 2, "buy castle.health"
                // stores 0.
                buy.times = integer(1);
            }
            // Purchases add up in file order, while a repeated "reserve" or "retries" replaces the
            // earlier value.
            p.buys.push_back(buy);
        } else if (key == "reserve") {
            p.reserve = integer(0);
        } else if (key == "equip") {
            const int slot = integer(1);
            if (slot > 2) fail("there are two spell slots");
            const std::string spell = word("a spell");
            if (!known(kSpells, spell)) fail("unknown spell '" + spell + "'");
            (slot == 1 ? p.slot1 : p.slot2) = spell;
        } else if (key == "watch-ad") {
            const std::string v = word("yes or no");
            if (v != "yes" && v != "no") fail("'watch-ad' needs yes or no");
            p.watchAd = v == "yes";
        } else if (key == "retries") {
            p.retries = integer(0);
        } else if (key == "spell-crowd") {
            p.spellCrowd = integer(1);
        } else if (key == "troop-reach") {
            p.troopReach = static_cast<float>(integer(0));
        } else if (key == "energy-floor") {
            p.energyFloor = static_cast<float>(integer(0));
        } else {
            fail("unknown setting '" + key + "'");
        }
        std::string extra;
        // Also catches a number with a tail: "retries 3x" reads 3 and leaves "x" here.
        if (words >> extra) fail("unexpected '" + extra + "'");
    }
    return p;
}

}  // namespace bot
