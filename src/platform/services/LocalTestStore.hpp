#pragma once

#include <string>

#include "platform/services/NextFrameQueue.hpp"
#include "platform/services/Purchases.hpp"

namespace engine {

// A store without a network: a purchase ends, at the start of the next frame, as the outcome
// set says (confirmed until changed). A product missing from the catalogue fails with
// "ProductUnavailable"; a purchase while one is running fails with "ExistingPurchasePending".
class LocalTestStore : public PurchaseService {
    struct Key {};

  public:
    LocalTestStore(World& world, Key);
    // The world's local store, added under PurchaseService when there is none; the same one
    // on every call. Throws std::logic_error when another PurchaseService is installed.
    static LocalTestStore& install(World& world);

    void frameStart() override;
    void purchase(std::string_view productId) override;

    // The outcome of every later purchase, until changed.
    void setConfirm() { reason_.clear(); }
    void setCancel(std::string reason = "UserCancelled") { reason_ = std::move(reason); }
    bool pending() const { return running_; }

  private:
    struct Pending {
        Product product;
        std::string reason;  // empty: confirmed
        bool started;        // it ran, rather than being refused
    };

    World& world_;
    std::string reason_;
    bool running_ = false;
    NextFrameQueue<Pending> pending_;
};

}  // namespace engine
