#pragma once

#include "core/Singleton.hpp"

namespace hillhold {

// The main menu scene's controller: coins, statistics, switches, the shop windows.
class MainMenuController : public Singleton<MainMenuController> {
  public:
    // Refreshes the coins label and the statistics board.
    void UpdateMoney();
    // Show / hide the button to the coin-pack shop after a purchase attempt; each clicks.
    void ActivateGTSB();
    void DeactivateGTSB();
};

}  // namespace hillhold
