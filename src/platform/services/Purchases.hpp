#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/scene/System.hpp"

namespace engine {

class Component;
class World;

struct Product {
    std::string id;
    std::string title;
    std::string price;  // as the store shows it, "$0.99"
};

// In-app purchases. The app sets the catalogue (from content); results reach every listener
// in a later frame, never inside purchase().
class PurchaseService : public System {
  public:
    struct Listener {
        std::function<void(const Product&)> complete;
        std::function<void(const Product&, const std::string& reason)> failed;
        // When set, the listener is dropped once its owner is destroyed.
        Ref<Component> owner;
    };

    void setCatalogue(std::vector<Product> products) { catalogue_ = std::move(products); }
    const std::vector<Product>& catalogue() const { return catalogue_; }
    const Product* product(std::string_view id) const;

    virtual void purchase(std::string_view productId) = 0;
    // The game has the purchase's goods safely stored: the store stops delivering it. Until
    // then a completed purchase is delivered again (at the next start, or when a listener
    // comes), so a crash between completion and storing loses nothing.
    virtual void confirmDelivered(std::string_view transactionId) = 0;

    int addListener(Listener listener);
    void removeListener(int id);

    // The product of the last result delivered, and the reason when it failed.
    const Product& lastProduct() const { return lastProduct_; }
    const std::string& lastFailureReason() const { return lastReason_; }
    // The store's id of the last completed purchase delivered; a repeated delivery of one
    // purchase carries the same id.
    const std::string& lastTransactionId() const { return lastTransaction_; }

    // The world's service: the one the app added under PurchaseService, else a LocalTestStore.
    static PurchaseService& of(World& world);

  protected:
    // Whether listeners were added since the last call: they may be the ones that take a
    // purchase an earlier run left undelivered.
    bool takeListenersAdded() { return std::exchange(listenersAdded_, false); }
    void deliverComplete(const Product& product, const std::string& transactionId);
    void deliverFailed(const Product& product, const std::string& reason);

  private:
    void deliver(const std::function<void(Listener&)>& call);

    std::vector<Product> catalogue_;
    struct Entry {
        int id;
        Listener listener;
        bool owned;  // had an owner when added
    };
    std::vector<Entry> listeners_;
    int nextListener_ = 1;
    bool listenersAdded_ = false;
    Product lastProduct_;
    std::string lastReason_;
    std::string lastTransaction_;
};

}  // namespace engine
