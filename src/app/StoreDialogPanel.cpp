/*
 * Shows one purchase and passes the player's choice back through a stored callback. ask() fills
 * it; the buttons, the back key and destruction empty it before calling, so the first of them
 * answers and later ones find nothing to call.
 */
#include "app/StoreDialogPanel.hpp"

#include <utility>

#include "platform/input/Input.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/ui/Text.hpp"

namespace app {

[[maybe_unused]] static const bool kRegistered =
    engine::define<StoreDialogPanel>("StoreDialogPanel")
        .field("title", &StoreDialogPanel::title)
        .field("price", &StoreDialogPanel::price)
        .op("Confirm", &StoreDialogPanel::Confirm)
        .op("Cancel", &StoreDialogPanel::Cancel);

void StoreDialogPanel::ask(const engine::Product& product, std::function<void(bool)> answer) {
    answer_ = std::move(answer);
    // A product with no title in the catalogue still says what is being bought.
    if (title) title->text = product.title.empty() ? product.id : product.title;
    if (price) price->text = product.price;
}

void StoreDialogPanel::Confirm() {
    end(true);
}

void StoreDialogPanel::Cancel() {
    end(false);
}

void StoreDialogPanel::tick() {
    // With no question pending, the back key is left for others to take.
    if (answer_ && world().system<engine::Input>().takeBack()) Cancel();
}

void StoreDialogPanel::onDestroy() {
    if (auto answer = std::exchange(answer_, {})) answer(false);
}

void StoreDialogPanel::end(bool confirmed) {
    // Emptied before the call, so that onDestroy() cannot answer false after a confirmed purchase.
    auto answer = std::exchange(answer_, {});
    if (!answer) return;
    answer(confirmed);
    world().destroy(gameObject());
}

}  // namespace app
