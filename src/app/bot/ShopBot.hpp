#pragma once

#include <string>
#include <vector>

#include "app/bot/BotPolicy.hpp"
#include "app/bot/Hand.hpp"
#include "app/bot/ScreenReader.hpp"

namespace engine {
class World;
}  // namespace engine

namespace bot {

// Spends coins in the four shop pages through their Buy buttons, along the policy's upgrade
// path in order (it saves up for the next row rather than skip it), never below the reserve,
// then equips the policy's spells with the Select buttons. Call beforeFrame() before every
// world step of the menu.
class ShopBot {
  public:
    // The shop rows a policy can name, "page.row".
    static const std::vector<std::string>& rows();

    // coins: what the menu shows the player when the shop opens.
    ShopBot(engine::World& world, const BotPolicy& policy, int coins);

    void beforeFrame();
    bool done() const { return done_ && !hand_.busy(); }
    int bought() const { return bought_; }
    int spent() const { return spent_; }

  private:
    void think();
    bool checkLastPurchase();
    bool buyNext();
    bool equip(int slot, const std::string& spell);

    const BotPolicy& policy_;
    ScreenReader screen_;
    Hand hand_;
    int coins_;
    std::vector<int> boughtOfRow_;
    size_t next_ = 0;  // the policy's row being bought
    int pendingPrice_ = -1;
    int bought_ = 0, spent_ = 0;
    long long frame_ = 0;
    bool done_ = false;
    bool equipTried_[2] = {false, false};
};

}  // namespace bot
