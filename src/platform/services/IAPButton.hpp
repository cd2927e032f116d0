#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/BindingList.hpp"

namespace engine {

// Buys one product and reports the result through bindings, in the form the UI's buttons
// use ("TARGET/PATH:Type.Operation"). The handlers take no argument: they read the product
// from PurchaseService::lastProduct(). Results for its product reach every enabled button
// of that product, as a store restores a purchase to whoever sells it.
class IAPButton : public Component {
  public:
    std::string productId;
    std::vector<std::string> onPurchaseComplete;
    std::vector<std::string> onPurchaseFailed;

    void onEnable() override;
    void onDisable() override;

    // Starts a purchase of productId.
    void Purchase();

  private:
    int listener_ = 0;
    BindingList completeCalls_, failedCalls_;
};

}  // namespace engine
