#include "menu/MainMenuController.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<MainMenuController>("MainMenuController")
        .op("UpdateMoney", &MainMenuController::UpdateMoney);

void MainMenuController::UpdateMoney() {}

}  // namespace hillhold
