#pragma once

#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace hillhold {

// The coin-pack purchases the profile has been credited with, by the store's transaction id.
// They sit in the settings store beside the profile's fields, one key each, and no reset
// clears them: a purchase the store delivers again is never paid twice.
bool purchaseCredited(const engine::SettingsStore& store, std::string_view transactionId);
void rememberPurchaseCredited(engine::SettingsStore& store, std::string_view transactionId);
std::string creditedPurchaseKey(std::string_view transactionId);

}  // namespace hillhold
