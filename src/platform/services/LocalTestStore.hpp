#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/services/NextFrameQueue.hpp"
#include "platform/services/Purchases.hpp"
#include "platform/services/TestPresenter.hpp"

namespace engine {

class SettingsStore;
class StoreBackend;

// A store without a network: a purchase ends, at the start of the next frame, as the outcome
// set says (confirmed until changed). A product missing from the catalogue fails with
// "ProductUnavailable"; a purchase while one is running fails with "ExistingPurchasePending".
//
// Like a real store it keeps a ledger of completed purchases, each with its transaction id
// ("local-N"), until the game confirms delivery. Purchases that an earlier run completed and
// never confirmed are delivered again at the start of the first frame after the ledger is
// opened, and again after listeners are added, until confirmed.
// With openLedger the ledger lives in a file, so it outlives the program, as a store's
// servers would; without, in memory.
// With a presenter (the desktop and web apps install one) a purchase that starts is put in
// front of the player as a store dialogue instead, and ends as the player answers: confirmed,
// or cancelled with "UserCancelled"; the outcome set is then not used.
class LocalTestStore : public PurchaseService {
    struct Key {};

  public:
    LocalTestStore(World& world, Key);
    ~LocalTestStore() override;
    // The world's local store, added under PurchaseService when there is none; the same one
    // on every call. Throws std::logic_error when another PurchaseService is installed.
    static LocalTestStore& install(World& world);

    void frameStart() override;
    void purchase(std::string_view productId) override;
    void confirmDelivered(std::string_view transactionId) override;

    // The ledger's file (SettingsStore::pathIn-style path), or a backend of a test's own.
    void openLedger(const std::string& path);
    void openLedger(std::unique_ptr<StoreBackend> backend);
    // The ledger file beside the settings in a data folder.
    static std::string ledgerPathIn(const std::string& dataDir);

    // The outcome of every later purchase, until changed.
    void setConfirm() { reason_.clear(); }
    void setCancel(std::string reason = "UserCancelled") { reason_ = std::move(reason); }
    bool pending() const { return running_; }
    // Not owned; it must outlive the purchases it is given, or be unset first. Null: none.
    void setPresenter(StorePresenter* presenter) { presenter_ = presenter; }

    // Delivers the last completed purchase once more at the next frame start, as a store does
    // when it never heard the delivery confirmed.
    void repeatLastDelivery();
    // The next purchase to complete is written to the ledger, then `kill` runs instead of any
    // delivery: the program dies between completion and delivery. Should `kill` return, the
    // delivery is lost to this run as it would be to a dead process.
    void killOnNextCompletion(std::function<void()> kill) { kill_ = std::move(kill); }

    // Transactions completed and not yet confirmed.
    int undelivered() const;
    bool delivered(std::string_view transactionId) const;

  private:
    struct Pending {
        Product product;
        std::string reason;  // empty: confirmed
        bool started;        // it ran, rather than being refused
    };

    void complete(const Product& product);
    void redeliverUnconfirmed();
    void takeOverEarlierRuns();
    Product productOrUnknown(const std::string& id) const;

    World& world_;
    std::string reason_;
    bool running_ = false;
    NextFrameQueue<Pending> pending_;
    std::unique_ptr<SettingsStore> ledger_;  // "TRANSACTION:PRODUCT" = 1 completed, 2 delivered
    std::set<std::string> earlier_;          // unconfirmed when the ledger was opened
    bool redeliver_ = false;
    std::string repeat_;  // transaction to deliver again, empty when none
    std::function<void()> kill_;
    StorePresenter* presenter_ = nullptr;
    // The presenter's answers hold it weakly, so an answer after the store is gone is void.
    std::shared_ptr<LocalTestStore*> self_ = std::make_shared<LocalTestStore*>(this);
};

}  // namespace engine
