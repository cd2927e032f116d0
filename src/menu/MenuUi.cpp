/*
 * Plays the menu's click and purchase sounds through AudioManager, staying silent when it has no
 * instance.
 */
#include "menu/MenuUi.hpp"

#include "sound/AudioManager.hpp"

namespace hillhold::menu {

void clickSound() {
    if (AudioManager* hub = AudioManager::instance.get()) hub->ClickButtonSound();
}

void buyingSound() {
    if (AudioManager* hub = AudioManager::instance.get()) hub->BuyingSounds();
}

}  // namespace hillhold::menu
