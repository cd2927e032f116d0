#include "app/bot/ShopBot.hpp"

#include <map>

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace bot {

namespace {

// Policy names of the rows and where they sit in the menu.
const std::map<std::string, std::string>& rowPaths() {
    static const std::map<std::string, std::string> paths = {
        {"castle.health", "Menu/Castle/Health"},    {"castle.nests", "Menu/Castle/Nests"},
        {"castle.storage", "Menu/Castle/Storage"},  {"castle.turret", "Menu/Castle/Turret"},
        {"tower.archer", "Menu/Tower/Archer"},      {"tower.crossbow", "Menu/Tower/Crossbow"},
        {"tower.longbow", "Menu/Tower/Longbow"},    {"tower.red", "Menu/Tower/Red"},
        {"troop.1", "Menu/Troop/Level1"},           {"troop.2", "Menu/Troop/Level2"},
        {"troop.3", "Menu/Troop/Level3"},           {"troop.4", "Menu/Troop/Level4"},
        {"magic.fire", "Menu/Magic/FireWall"},      {"magic.time", "Menu/Magic/Time"},
        {"magic.boost", "Menu/Magic/TroopBoost"},   {"magic.rock", "Menu/Magic/RockFall"},
        {"magic.energy", "Menu/Magic/EnergyReplen"}};
    return paths;
}

const std::map<std::string, std::string> kSpellRows = {{"fire", "Menu/Magic/FireWall"},
                                                       {"time", "Menu/Magic/Time"},
                                                       {"boost", "Menu/Magic/TroopBoost"},
                                                       {"rock", "Menu/Magic/RockFall"},
                                                       {"energy", "Menu/Magic/EnergyReplen"}};

constexpr const char* kMessage = "Menu/Messages/Message/Line";
constexpr const char* kRefusal = "Not Enough";
constexpr int kThinkEvery = 3;
constexpr long long kFirstLook = 3;  // frames for the pages to draw before the first look

}  // namespace

const std::vector<std::string>& ShopBot::rows() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, path] : rowPaths()) out.push_back(name);
        return out;
    }();
    return names;
}

ShopBot::ShopBot(engine::World& world, const BotPolicy& policy, int coins)
    : policy_(policy),
      screen_(world),
      hand_(world.system<engine::Input>()),
      coins_(coins),
      boughtOfRow_(policy.buys.size(), 0) {}

void ShopBot::beforeFrame() {
    if (!hand_.busy() && !done_ && frame_ >= kFirstLook && frame_ % kThinkEvery == 0) think();
    hand_.beforeFrame();
    ++frame_;
}

void ShopBot::think() {
    if (checkLastPurchase()) return;
    if (buyNext()) return;
    if (equip(1, policy_.slot1) || equip(2, policy_.slot2)) return;
    done_ = true;
}

// The purchase message tells whether the last press bought anything.
bool ShopBot::checkLastPurchase() {
    if (pendingPrice_ < 0) return false;
    const std::string line = screen_.text(kMessage).value_or("");
    if (line.rfind(kRefusal, 0) == 0) {
        next_ = policy_.buys.size();  // the shop disagrees with our count: stop spending
    } else {
        coins_ -= pendingPrice_;
        spent_ += pendingPrice_;
        ++bought_;
        ++boughtOfRow_[next_];
    }
    pendingPrice_ = -1;
    return false;
}

bool ShopBot::buyNext() {
    while (next_ < policy_.buys.size()) {
        const BotPolicy::Purchase& buy = policy_.buys[next_];
        const std::string& row = rowPaths().at(buy.row);
        const auto price = screen_.number(row + "/Price");
        const bool limitReached = buy.times > 0 && boughtOfRow_[next_] >= buy.times;
        if (!price || limitReached || !screen_.button(row + "/Buy")) {
            ++next_;  // at its top level, or bought as often as the policy says
            continue;
        }
        if (coins_ - *price < policy_.reserve) {
            next_ = policy_.buys.size();  // save up for this row
            return false;
        }
        hand_.tap(*screen_.button(row + "/Buy"));
        pendingPrice_ = static_cast<int>(*price);
        return true;
    }
    return false;
}

bool ShopBot::equip(int slot, const std::string& spell) {
    if (spell.empty() || equipTried_[slot - 1]) return false;
    const std::string& row = kSpellRows.at(spell);
    const std::string marker = row + "/InSlot" + std::to_string(slot);
    if (screen_.shown(marker)) return false;
    const auto at = screen_.button(row + "/Select/Slot" + std::to_string(slot));
    if (!at) return false;  // not owned yet
    hand_.tap(*at);
    equipTried_[slot - 1] = true;
    return true;
}

}  // namespace bot
