#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/bot/Hand.hpp"
#include "app/bot/ScreenReader.hpp"

namespace engine {
class World;
}  // namespace engine

namespace bot {

// Claims every challenge reward the menu's challenge window offers, as a player would: opens
// the window, shows each page with its tab, presses every Claim button shown on a card, and
// closes the window. Call beforeFrame() before every world step of the menu.
class ChallengeBot {
  public:
    struct Page {
        std::string tab, page;
        std::vector<std::string> cards;
    };
    struct Layout {
        std::string open, window, close;
        std::vector<Page> pages;
    };
    // The game's own menu (content/, scene 1).
    static const Layout& game();

    ChallengeBot(engine::World& world, const Layout& layout);

    void beforeFrame();
    bool done() const { return done_ && !hand_.busy(); }
    int claimed() const { return claimed_; }

  private:
    void think();
    bool press(const std::string& path);

    const Layout& layout_;
    ScreenReader screen_;
    Hand hand_;
    std::set<std::string> pressed_;
    size_t page_ = 0;
    int claimed_ = 0;
    long long frame_ = 0;
    bool opened_ = false, done_ = false;
};

}  // namespace bot
