/*
 * Simulates a shop's purchases on top of a ledger kept in a SettingsStore. A request becomes a
 * Pending entry, at once or when the presenter answers, and a later frameStart turns it into a
 * failure or a ledger entry followed by delivery. An entry stays at kCompleted until
 * confirmDelivered moves it to kDelivered; those found at kCompleted when the ledger is opened are
 * delivered again from frameStart.
 */
#include "platform/services/LocalTestStore.hpp"

#include "platform/scene/World.hpp"
#include "platform/services/LocalService.hpp"
#include "platform/services/SettingsStore.hpp"

namespace engine {

namespace {

constexpr const char* kNextKey = "next";
constexpr int kCompleted = 1;
constexpr int kDelivered = 2;

// A ledger key names the transaction and its product.
std::string entryKey(std::string_view transaction, std::string_view product) {
    return std::string(transaction) + ":" + std::string(product);
}

// Splits at the first colon: "local-3:coins_small" gives "local-3" and "coins_small", and a
// product id with colons of its own stays whole. The counter key "next" has no colon and yields
// false, which keeps it out of the ledger scans.
bool splitEntry(std::string_view key, std::string& transaction, std::string& product) {
    const auto colon = key.find(':');
    if (colon == std::string_view::npos) return false;
    transaction = key.substr(0, colon);
    product = key.substr(colon + 1);
    return true;
}

}  // namespace

LocalTestStore::LocalTestStore(World& world, Key)
    : world_(world), ledger_(std::make_unique<SettingsStore>(world)) {}

// Defined here, where SettingsStore is a complete type, because the unique_ptr has to delete it.
LocalTestStore::~LocalTestStore() = default;

LocalTestStore& LocalTestStore::install(World& world) {
    return installLocalService<PurchaseService, LocalTestStore>(world, Key{});
}

std::string LocalTestStore::ledgerPathIn(const std::string& dataDir) {
    return dataDir.empty() ? "purchases" : dataDir + "/purchases";
}

void LocalTestStore::openLedger(const std::string& path) {
    ledger_->open(path);
    takeOverEarlierRuns();
}

void LocalTestStore::openLedger(std::unique_ptr<StoreBackend> backend) {
    ledger_->open(std::move(backend));
    takeOverEarlierRuns();
}

// What an earlier run completed and never confirmed is this run's to deliver.
void LocalTestStore::takeOverEarlierRuns() {
    earlier_.clear();
    for (const auto& [key, state] : ledger_->values()) {
        std::string transaction, productId;
        if (state == kCompleted && splitEntry(key, transaction, productId))
            earlier_.insert(transaction);
    }
    redeliver_ = !earlier_.empty();
}

void LocalTestStore::purchase(std::string_view productId) {
    const Product* known = product(productId);
    // Takes the outcome set at the time of the request; a refusal below overwrites the reason, and
    // a reason left empty means confirmed.
    Pending p{known ? *known : Product{std::string(productId), {}, {}}, reason_, false};
    if (!known)
        p.reason = "ProductUnavailable";
    else if (running_)
        p.reason = "ExistingPurchasePending";
    else
        p.started = running_ = true;
    if (p.started && presenter_) {
        std::weak_ptr<LocalTestStore*> store = self_;
        // All copies of the callback share this flag, so a second answer cannot complete the
        // purchase twice.
        auto answered = std::make_shared<bool>(false);
        presenter_->presentPurchase(p.product, [store, answered, p](bool confirmed) {
            auto self = store.lock();
            if (!self || std::exchange(*answered, true)) return;
            Pending answer = p;
            answer.reason = confirmed ? "" : "UserCancelled";
            (*self)->pending_.push(std::move(answer), (*self)->world_.time().frameCount);
        });
        return;
    }
    pending_.push(std::move(p), world_.time().frameCount);
}

void LocalTestStore::frameStart() {
    // Listeners that came since the last frame may be the ones that take an old purchase.
    if (takeListenersAdded() && !earlier_.empty()) redeliver_ = true;
    // Old purchases and repeats go out before the new results of this frame.
    if (redeliver_) redeliverUnconfirmed();
    if (!repeat_.empty()) {
        const std::string id = std::exchange(repeat_, {});
        for (const auto& [key, state] : ledger_->values()) {
            std::string transaction, productId;
            // Delivered entries match too, so a repeat reaches the game even after it confirmed
            // the purchase.
            if (state >= kCompleted && splitEntry(key, transaction, productId) && transaction == id)
                deliverComplete(productOrUnknown(productId), transaction);
        }
    }
    for (auto& p : pending_.takeDue(world_.time().frameCount)) {
        // Cleared before delivery, so a handler may start the next purchase. A refused request
        // must not clear it, as the purchase it collided with may still be running.
        if (p.started) running_ = false;
        if (p.reason.empty())
            complete(p.product);
        else
            deliverFailed(p.product, p.reason);
    }
}

// The ledger holds the purchase before anyone hears of it, as a store's servers do.
void LocalTestStore::complete(const Product& product) {
    // With an empty ledger this gives "local-1" and stores 2 for the next purchase. The counter is
    // saved with the entries, so a reopened ledger file does not hand out the same id again.
    const int number = ledger_->getInt(kNextKey, 1);
    const std::string transaction = "local-" + std::to_string(number);
    ledger_->setInt(kNextKey, number + 1);
    ledger_->setInt(entryKey(transaction, product.id), kCompleted);
    ledger_->save();
    if (kill_) {
        // Emptied before the call, so it strikes one completion only. The entry is already saved
        // as kCompleted and is picked up when the ledger is next opened.
        auto kill = std::exchange(kill_, {});
        kill();
        return;
    }
    deliverComplete(product, transaction);
}

void LocalTestStore::redeliverUnconfirmed() {
    redeliver_ = false;
    // Gathered before any delivery, because a handler may call confirmDelivered, which changes the
    // ledger and earlier_.
    std::vector<std::pair<std::string, std::string>> due;
    for (const auto& [key, state] : ledger_->values()) {
        std::string transaction, productId;
        // Purchases completed since the ledger was opened are not in earlier_, so they are not
        // redelivered here.
        if (state == kCompleted && splitEntry(key, transaction, productId) &&
            earlier_.count(transaction))
            due.emplace_back(transaction, productId);
    }
    for (const auto& [transaction, productId] : due)
        deliverComplete(productOrUnknown(productId), transaction);
}

// A purchase whose product left the catalogue is still the buyer's.
Product LocalTestStore::productOrUnknown(const std::string& id) const {
    if (const Product* p = product(id)) return *p;
    return Product{id, {}, {}};
}

// An id that is unknown or already confirmed changes nothing.
void LocalTestStore::confirmDelivered(std::string_view transactionId) {
    for (const auto& [key, state] : ledger_->values()) {
        std::string transaction, productId;
        if (state == kCompleted && splitEntry(key, transaction, productId) &&
            transaction == transactionId) {
            ledger_->setInt(key, kDelivered);
            ledger_->save();
            earlier_.erase(transaction);
            return;
        }
    }
}

void LocalTestStore::repeatLastDelivery() {
    repeat_ = lastTransactionId();
}

int LocalTestStore::undelivered() const {
    int n = 0;
    // The counter shares the ledger with the entries, so its number must not be taken for a state.
    for (const auto& [key, state] : ledger_->values())
        if (key != kNextKey && state == kCompleted) ++n;
    return n;
}

bool LocalTestStore::delivered(std::string_view transactionId) const {
    for (const auto& [key, state] : ledger_->values()) {
        std::string transaction, productId;
        if (splitEntry(key, transaction, productId) && transaction == transactionId)
            return state == kDelivered;
    }
    return false;
}

}  // namespace engine
