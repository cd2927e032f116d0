/*
 * Ties a button to one product: while enabled it listens to the world's PurchaseService and fires
 * its success or failure bindings. Purchase() only sends the request; the result returns through
 * the listener in a later frame.
 */
#include "platform/services/IAPButton.hpp"

#include "platform/reflect/Binding.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Purchases.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<IAPButton>("IAPButton")
        .field("productId", &IAPButton::productId)
        .field("onPurchaseComplete", &IAPButton::onPurchaseComplete)
        .check(checkBindings)
        .field("onPurchaseFailed", &IAPButton::onPurchaseFailed)
        .check(checkBindings)
        .op("Purchase", &IAPButton::Purchase);

void IAPButton::onEnable() {
    PurchaseService::Listener l;
    l.owner = this;
    l.complete = [this](const Product& p) {
        // Every listener hears results for every product, so the id is compared here, at delivery.
        if (p.id == productId) completeCalls_.fire(world(), onPurchaseComplete);
    };
    l.failed = [this](const Product& p, const std::string&) {
        if (p.id == productId) failedCalls_.fire(world(), onPurchaseFailed);
    };
    listener_ = PurchaseService::of(world()).addListener(std::move(l));
}

void IAPButton::onDisable() {
    // findSystem, unlike of(), does not install a service just to leave it.
    if (auto* s = world().findSystem<PurchaseService>()) s->removeListener(listener_);
    listener_ = 0;
}

void IAPButton::Purchase() {
    PurchaseService::of(world()).purchase(productId);
}

}  // namespace engine
