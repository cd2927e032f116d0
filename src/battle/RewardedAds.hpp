#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace hillhold {

// The rewarded video that doubles a won mission's payout.
class RewardedAds : public engine::Component {
  public:
    static inline engine::Ref<RewardedAds> instance;
    static constexpr const char* kPlacement = "rewardedVideo";

    // The app's game identifier at the ad service: a setting of the build.
    std::string AndroidID;

    void init() override;
    void begin() override;

    // The ad button: show the ad and double the payout at once, whatever the ad's outcome.
    void X2Ads();
};

}  // namespace hillhold
