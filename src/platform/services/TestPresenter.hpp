#pragma once

#include <functional>
#include <string_view>

#include "platform/services/Ads.hpp"
#include "platform/services/Purchases.hpp"

namespace engine {

// What the local test services show a player in place of a real advert or store sheet. The
// service tells its presenter when a show or a purchase starts; the presenter answers once,
// in any later frame, with the player's choice, and the service ends the show or the purchase
// with it at the next frame start, as it would a scripted outcome. Answers after the first,
// and answers after the service is gone, are ignored.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    virtual void presentAdvert(std::string_view placement,
                               std::function<void(ShowResult)> answer) = 0;
};

class StorePresenter {
  public:
    virtual ~StorePresenter() = default;
    // answer(true): the player confirmed the purchase; answer(false): cancelled it.
    virtual void presentPurchase(const Product& product,
                                 std::function<void(bool confirmed)> answer) = 0;
};

}  // namespace engine
