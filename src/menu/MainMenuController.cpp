#include "menu/MainMenuController.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<MainMenuController>("MainMenuController")
        .op("UpdateMoney", &MainMenuController::UpdateMoney)
        .op("ActivateGTSB", &MainMenuController::ActivateGTSB)
        .op("DeactivateGTSB", &MainMenuController::DeactivateGTSB);

void MainMenuController::UpdateMoney() {}

void MainMenuController::ActivateGTSB() {}

void MainMenuController::DeactivateGTSB() {}

}  // namespace hillhold
