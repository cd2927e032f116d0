/*
 * Holds the catalogue lookup and the listener list that store implementations share. An
 * implementation reports through deliverComplete or deliverFailed, which record the result and
 * then call the listeners one by one.
 */
#include "platform/services/Purchases.hpp"

#include <algorithm>

#include "platform/scene/World.hpp"
#include "platform/services/LocalTestStore.hpp"

namespace engine {

// The pointer refers into the catalogue, so it does not outlast a setCatalogue call.
const Product* PurchaseService::product(std::string_view id) const {
    for (const auto& p : catalogue_)
        if (p.id == id) return &p;
    return nullptr;
}

int PurchaseService::addListener(Listener listener) {
    // Noted before the listener is moved; it later tells a listener whose owner was destroyed from
    // one that never had an owner.
    const bool owned = static_cast<bool>(listener.owner);
    listeners_.push_back({nextListener_, std::move(listener), owned});
    listenersAdded_ = true;
    return nextListener_++;
}

void PurchaseService::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void PurchaseService::deliver(const std::function<void(Listener&)>& call) {
    std::erase_if(listeners_, [](const Entry& e) { return e.owned && !e.listener.owner; });
    // By id, so a listener removed or added by another's handler is honoured.
    std::vector<int> ids;
    // A listener added by a handler is not in this list and first hears the next result.
    for (const auto& e : listeners_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Entry& e) { return e.id == id; });
        // An earlier handler in this round may have removed the listener or destroyed its owner.
        if (it == listeners_.end() || (it->owned && !it->listener.owner)) continue;
        Listener copy = it->listener;  // the handler may remove itself
        call(copy);
    }
}

void PurchaseService::deliverComplete(const Product& product, const std::string& transactionId) {
    // Recorded before the calls, since handlers without arguments read the result from
    // lastProduct().
    lastProduct_ = product;
    lastReason_.clear();
    lastTransaction_ = transactionId;
    deliver([&](Listener& l) {
        if (l.complete) l.complete(product);
    });
}

void PurchaseService::deliverFailed(const Product& product, const std::string& reason) {
    lastProduct_ = product;
    lastReason_ = reason;
    lastTransaction_.clear();
    deliver([&](Listener& l) {
        if (l.failed) l.failed(product, reason);
    });
}

PurchaseService& PurchaseService::of(World& world) {
    if (auto* s = world.findSystem<PurchaseService>()) return *s;
    return LocalTestStore::install(world);
}

}  // namespace engine
