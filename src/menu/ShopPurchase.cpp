/*
 * Carries out shop purchases against the GameManager profile. buyNextLevel finds the price of the
 * current level's row and passes it to buyUpgrade, which checks the coins, changes and saves the
 * profile, and only then refreshes the page and reports the result.
 */
#include "menu/ShopPurchase.hpp"

#include <limits>

#include "core/GameManager.hpp"
#include "menu/MainMenuController.hpp"
#include "menu/PurhasedMessage.hpp"
#include "sound/AudioManager.hpp"

namespace hillhold {

bool buyUpgrade(int& field, int raised, int price, const std::function<void()>& refresh) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return false;
    if (gm->Money < price) {
        if (PurhasedMessage* m = PurhasedMessage::Instance()) m->NotEnoughMessage();
        playClick();
        return false;
    }
    field = raised;
    gm->Money -= price;
    // A broken save at the largest count must not wrap to a negative one.
    if (gm->TotalUpgrades < std::numeric_limits<int>::max()) ++gm->TotalUpgrades;
    gm->SaveGameData();
    refresh();
    if (PurhasedMessage* m = PurhasedMessage::Instance()) m->ItemBought();
    if (AudioManager* a = AudioManager::instance.get()) a->UpgradingSounds();
    return true;
}

bool buyNextLevel(int& level, std::span<const ShopRow> table, int& amount,
                  const std::function<void()>& refresh) {
    const ShopRow* row = rowAt(table, level);
    // A price of 0 marks the top row, where nothing is left to buy.
    if (!row || row->price == 0) return false;
    amount = row->price;
    // The row at the current level prices the step to the next: at level 2, row 2's price buys
    // level 3.
    return buyUpgrade(level, level + 1, amount, refresh);
}

void refreshMenuCoins() {
    if (MainMenuController* menu = MainMenuController::Instance()) menu->UpdateMoney();
}

void playClick() {
    if (AudioManager* a = AudioManager::instance.get()) a->ClickButtonSound();
}

}  // namespace hillhold
