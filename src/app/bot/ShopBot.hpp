#pragma once

#include <string>
#include <vector>

#include "app/bot/BotPolicy.hpp"
#include "app/bot/Hand.hpp"
#include "app/bot/ScreenReader.hpp"
#include "app/bot/ShopLayout.hpp"

namespace engine {
class World;
}  // namespace engine

namespace bot {

// Spends coins in the four shop pages through their Buy buttons, along the policy's upgrade
// path in order (it saves up for the next row rather than skip it), never below the reserve,
// then equips the policy's spells with the Select buttons. Where the menu keeps the shop in a
// window behind tabs (the game's own), it opens the window, shows each row's page with its tab,
// puts the purchase message away and closes the window at the end. Call beforeFrame() before
// every world step of the menu.
class ShopBot {
  public:
    // How far along the policy's path a player is: its row, and the levels bought of that row
    // so far. A player who visits the shop more than once keeps one and hands it to each visit,
    // so a visit goes on where the last stopped (a row "times 1" is bought once, not once a
    // visit).
    struct Progress {
        size_t row = 0;
        int boughtOfRow = 0;
    };

    // The shop rows a policy can name, "page.row".
    static const std::vector<std::string>& rows();

    // coins: what the player has when the shop opens, used where the layout has no coin label
    // (else the label is read when the shop opens). progress: where the path stands, moved on
    // by the visit (none: the path from its start).
    ShopBot(engine::World& world, const BotPolicy& policy, int coins,
            const ShopLayout& layout = ShopLayout::fixture(), Progress* progress = nullptr);
    ShopBot(const ShopBot&) = delete;  // it may point at its own progress
    ShopBot& operator=(const ShopBot&) = delete;

    void beforeFrame();
    bool done() const { return done_ && !hand_.busy(); }
    int bought() const { return bought_; }
    int spent() const { return spent_; }

  private:
    void think();
    bool checkLastPurchase();
    bool buyNext();
    bool equip(int slot, const std::string& spell);
    bool showPage(const std::string& page, const std::string& tab);
    bool press(const std::string& path);

    const BotPolicy& policy_;
    const ShopLayout& layout_;
    ScreenReader screen_;
    Hand hand_;
    int coins_;
    Progress ownProgress_;
    Progress& path_;
    bool stopped_ = false;  // saving up, or the shop refused: nothing more this visit
    int pendingPrice_ = -1;
    int bought_ = 0, spent_ = 0;
    long long frame_ = 0;
    bool done_ = false;
    bool opened_ = false, closed_ = false, coinsRead_ = false;
    bool equipTried_[2] = {false, false};
};

}  // namespace bot
