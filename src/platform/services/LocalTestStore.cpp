#include "platform/services/LocalTestStore.hpp"

#include "platform/scene/World.hpp"
#include "platform/services/LocalService.hpp"

namespace engine {

LocalTestStore::LocalTestStore(World& world, Key) : world_(world) {}

LocalTestStore& LocalTestStore::install(World& world) {
    return installLocalService<PurchaseService, LocalTestStore>(world, Key{});
}

void LocalTestStore::purchase(std::string_view productId) {
    const Product* known = product(productId);
    Pending p{known ? *known : Product{std::string(productId), {}, {}}, reason_, false};
    if (!known)
        p.reason = "ProductUnavailable";
    else if (running_)
        p.reason = "ExistingPurchasePending";
    else
        p.started = running_ = true;
    pending_.push(std::move(p), world_.time().frameCount);
}

void LocalTestStore::frameStart() {
    for (auto& p : pending_.takeDue(world_.time().frameCount)) {
        if (p.started) running_ = false;
        if (p.reason.empty())
            deliverComplete(p.product);
        else
            deliverFailed(p.product, p.reason);
    }
}

}  // namespace engine
