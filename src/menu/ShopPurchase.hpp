#pragma once

#include <functional>
#include <span>

#include "menu/ShopRow.hpp"

namespace hillhold {

// The purchase steps every shop page shares. A page decides what is for sale and at what
// price; these do the rest with the profile, the purchase message and the sound hub.

// One purchase: when the profile's coins fall short of `price`, the lacking-coins message and
// a click, and nothing else changes. Otherwise `field` becomes `raised`, the coins are paid,
// the upgrade counted and the profile saved before `refresh` runs; then the purchase message
// and the upgrade sound. Without a profile nothing happens. Returns whether it was bought.
bool buyUpgrade(int& field, int raised, int price, const std::function<void()>& refresh);

// Buys the level after `level` at the price of its line in `table` (also stored in `amount`).
// On the top line, or at a level the table does not list, nothing happens.
bool buyNextLevel(int& level, std::span<const ShopRow> table, int& amount,
                  const std::function<void()>& refresh);

// buyNextLevel for one row of a page, at the live profile.
template <class Page>
bool buyRow(Page& page, const PageRow<Page>& row, const std::function<void()>& refresh) {
    GameManager* gm = GameManager::instance.get();
    return gm && buyNextLevel(gm->*row.level, row.table, page.*row.amount, refresh);
}

// Refreshes the main menu's coins label and statistics board, when the scene has a menu.
void refreshMenuCoins();

// The sound hub's button click, when there is a hub.
void playClick();

}  // namespace hillhold
