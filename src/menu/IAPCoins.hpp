#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/time/Routine.hpp"

namespace hillhold {

// One coin pack of the coin shop: credits its coins when the store reports the pack bought.
// Each purchase is credited once: the store's transaction id is remembered with the coins, and
// the store hears of the delivery only once both are in the settings file.
class IAPCoins : public engine::Component {
  public:
    int Coins = 0;

    // The purchase handlers the pack's purchase button calls; the product is not used.
    void onPurhaseComplete(const engine::Product& product);
    void onPurhaseFaliure(const engine::Product& product, const std::string& reason);
    // The same, in the form button bindings call (the purchase as the service last reported).
    void onPurhaseComplete();
    void onPurhaseFaliure();

    engine::Routine DisableButton(std::string transactionId);
};

}  // namespace hillhold
