/*
 * Keeps one int per store transaction id in the settings store: 1 once the purchase is credited,
 * while a key never written reads as 0, not credited.
 */
#include "core/CreditedPurchases.hpp"

#include "platform/services/SettingsStore.hpp"

namespace hillhold {

std::string creditedPurchaseKey(std::string_view transactionId) {
    return "CreditedPurchase:" + std::string(transactionId);
}

bool purchaseCredited(const engine::SettingsStore& store, std::string_view transactionId) {
    return store.getInt(creditedPurchaseKey(transactionId), 0) != 0;
}

void rememberPurchaseCredited(engine::SettingsStore& store, std::string_view transactionId) {
    store.setInt(creditedPurchaseKey(transactionId), 1);
}

}  // namespace hillhold
