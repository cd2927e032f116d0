#include "battle/RewardedAds.hpp"

#include "battle/GameplayController.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Ads.hpp"

// The build passes its game identifier at the ad service with -DHILLHOLD_ADS_GAME_ID="...".
#ifndef HILLHOLD_ADS_GAME_ID
#define HILLHOLD_ADS_GAME_ID ""
#endif

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<RewardedAds>("RewardedAds")
        .property<std::string>("AndroidID", [](const RewardedAds& r) { return r.AndroidID; })
        .op("X2Ads", &RewardedAds::X2Ads);

void RewardedAds::init() {
    AndroidID = HILLHOLD_ADS_GAME_ID;
    if (!instance || &instance->world() != &world()) instance = this;
}

void RewardedAds::begin() {
    engine::AdsService::of(world()).initialize(AndroidID, true);
}

void RewardedAds::X2Ads() {
    GameplayController* battle = GameplayController::instance.get();
    engine::AdsService& ads = engine::AdsService::of(world());
    if (!ads.isReady(kPlacement)) {
        if (battle && battle->AdNotLoaded) battle->AdNotLoaded->setActive(true);
        return;
    }
    ads.show(kPlacement, {});
    if (!battle) return;
    // Hidden before the doubled count starts: a count with nothing left to add shows the menu
    // button again at once, and must not be left without it.
    if (battle->AdButton) battle->AdButton->setActive(false);
    if (battle->BackToMenuButton) battle->BackToMenuButton->setActive(false);
    battle->DoubleCoins();
}

}  // namespace hillhold
