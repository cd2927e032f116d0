#include "app/bot/ShopBot.hpp"

#include <optional>

#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"

namespace bot {

namespace {

constexpr const char* kRefusal = "Not Enough";
constexpr int kThinkEvery = 3;
constexpr long long kFirstLook = 3;  // frames for the pages to draw before the first look

}  // namespace

const std::vector<std::string>& ShopBot::rows() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, row] : ShopLayout::fixture().rows) out.push_back(name);
        return out;
    }();
    return names;
}

ShopBot::ShopBot(engine::World& world, const BotPolicy& policy, int coins, const ShopLayout& layout,
                 Progress* progress)
    : policy_(policy),
      layout_(layout),
      screen_(world),
      hand_(world.system<engine::Input>()),
      coins_(coins),
      path_(progress ? *progress : ownProgress_) {}

void ShopBot::beforeFrame() {
    if (!hand_.busy() && !done_ && frame_ >= kFirstLook && frame_ % kThinkEvery == 0) think();
    hand_.beforeFrame();
    ++frame_;
}

bool ShopBot::press(const std::string& path) {
    const auto at = screen_.button(path);
    if (!at) return false;
    hand_.tap(*at);
    return true;
}

void ShopBot::think() {
    if (checkLastPurchase()) return;
    if (!layout_.panel.empty() && !opened_) {
        // The window opens with a press of the shop's button.
        opened_ = true;
        if (!screen_.shown(layout_.panel) && press(layout_.open)) return;
    }
    if (!coinsRead_) {
        coinsRead_ = true;  // what the menu shows once the shop is open
        if (!layout_.coins.empty())
            coins_ = static_cast<int>(screen_.number(layout_.coins).value_or(coins_));
    }
    if (buyNext()) return;
    if (equip(1, policy_.slot1) || equip(2, policy_.slot2)) return;
    if (!layout_.close.empty() && !closed_) {
        closed_ = true;
        if (press(layout_.close)) return;
    }
    done_ = true;
}

// The purchase message tells whether the last press bought anything; it is put away after.
bool ShopBot::checkLastPurchase() {
    if (pendingPrice_ < 0) return false;
    const std::string line = screen_.text(layout_.message).value_or("");
    if (line.rfind(kRefusal, 0) == 0) {
        stopped_ = true;  // the shop disagrees with our count: stop spending
    } else {
        coins_ -= pendingPrice_;
        spent_ += pendingPrice_;
        ++bought_;
        ++path_.boughtOfRow;
    }
    pendingPrice_ = -1;
    return !layout_.messageClose.empty() && press(layout_.messageClose);
}

// Shows a row's page with its tab; true while that press is under way.
bool ShopBot::showPage(const std::string& page, const std::string& tab) {
    if (page.empty() || screen_.shown(page)) return false;
    return press(tab);
}

bool ShopBot::buyNext() {
    while (!stopped_ && path_.row < policy_.buys.size()) {
        const BotPolicy::Purchase& buy = policy_.buys[path_.row];
        const ShopLayout::Row& row = layout_.rows.at(buy.row);
        const bool limitReached = buy.times > 0 && path_.boughtOfRow >= buy.times;
        if (!limitReached && showPage(row.page, row.tab)) return true;
        const auto price = limitReached ? std::nullopt : screen_.number(row.price);
        if (!price || !screen_.button(row.buy)) {
            ++path_.row;  // at its top level, or bought as often as the policy says
            path_.boughtOfRow = 0;
            continue;
        }
        if (coins_ - *price < policy_.reserve) {
            stopped_ = true;  // save up for this row
            return false;
        }
        hand_.tap(*screen_.button(row.buy));
        pendingPrice_ = static_cast<int>(*price);
        return true;
    }
    return false;
}

bool ShopBot::equip(int slot, const std::string& spell) {
    if (spell.empty() || equipTried_[slot - 1]) return false;
    const ShopLayout::Spell& s = layout_.spells.at(spell);
    if (showPage(s.page, s.tab)) return true;
    equipTried_[slot - 1] = true;
    if (screen_.shown(s.inSlot[slot - 1])) return false;
    return press(s.select[slot - 1]);  // no button: not owned yet
}

}  // namespace bot
