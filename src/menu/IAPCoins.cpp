#include "menu/IAPCoins.hpp"

#include "core/CreditedPurchases.hpp"
#include "core/GameManager.hpp"
#include "menu/MainMenuController.hpp"
#include "menu/MenuUi.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/SettingsStore.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<IAPCoins>("IAPCoins")
        .field("Coins", &IAPCoins::Coins)
        .op("onPurhaseComplete", static_cast<void (IAPCoins::*)()>(&IAPCoins::onPurhaseComplete))
        .op("onPurhaseFaliure", static_cast<void (IAPCoins::*)()>(&IAPCoins::onPurhaseFaliure));

void IAPCoins::onPurhaseComplete(const engine::Product&) {
    startRoutine(DisableButton(engine::PurchaseService::of(world()).lastTransactionId()));
}

void IAPCoins::onPurhaseFaliure(const engine::Product&, const std::string&) {}

void IAPCoins::onPurhaseComplete() {
    onPurhaseComplete(engine::PurchaseService::of(world()).lastProduct());
}

void IAPCoins::onPurhaseFaliure() {}

engine::Routine IAPCoins::DisableButton(std::string transactionId) {
    co_await engine::endOfFrame();
    // Without a profile nothing is credited nor confirmed: the store delivers it again later.
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    auto& store = world().system<engine::SettingsStore>();
    if (transactionId.empty() || !purchaseCredited(store, transactionId)) {
        gm->AddCoins(Coins);
        if (!transactionId.empty()) rememberPurchaseCredited(store, transactionId);
        gm->SaveGameData();
        if (MainMenuController* menuController = MainMenuController::Instance())
            menuController->UpdateMoney();
        menu::buyingSound();
    }
    // Written now, not at the frame's end: the store may forget the purchase only once the
    // coins and the id are in the file. A failed write leaves it to be delivered again.
    if (!transactionId.empty() && store.save())
        engine::PurchaseService::of(world()).confirmDelivered(transactionId);
}

}  // namespace hillhold
