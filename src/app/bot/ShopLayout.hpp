#pragma once

#include <map>
#include <string>
#include <vector>

namespace bot {

// Where a menu draws its shop: the button that opens it, each row's page tab, price and Buy
// button, each spell's Select buttons and in-slot marks, the purchase message and the coin
// label. The shop bot reads and presses only these.
struct ShopLayout {
    struct Row {
        std::string page, tab;  // the page the row is on and the tab that shows it; empty: always
        std::string price, buy;
    };
    struct Spell {
        std::string page, tab;
        std::string select[2];  // the Select buttons of slots 1 and 2
        std::string inSlot[2];  // shown while the spell sits in that slot
    };

    std::string open, panel, close;       // the shop's button, its window, its close button
    std::string coins;                    // the coin label; empty: the menu shows none
    std::string message;                  // the purchase message's text
    std::string messageClose;             // pressed to put the message away; empty: it goes itself
    std::map<std::string, Row> rows;      // by policy name, "page.row"
    std::map<std::string, Spell> spells;  // by policy name, "fire"

    // The shop fixture (tests/fixtures/shop): every page shown at once, no coin label.
    static const ShopLayout& fixture();
    // The game's own menu (content/, scene 1): four pages behind tabs in the upgrade window.
    static const ShopLayout& game();
};

}  // namespace bot
