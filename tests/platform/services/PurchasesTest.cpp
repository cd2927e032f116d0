#include "platform/services/Purchases.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/IAPButton.hpp"
#include "platform/services/LocalTestStore.hpp"

using namespace engine;

namespace {

std::vector<std::string> journal;

struct ShopProbe : Component {
    void Granted() { journal.push_back(gameObject().name() + ".Granted"); }
    void Refused() { journal.push_back(gameObject().name() + ".Refused"); }
};
[[maybe_unused]] const bool kProbe = define<ShopProbe>("ShopProbe")
                                         .op("Granted", &ShopProbe::Granted)
                                         .op("Refused", &ShopProbe::Refused);

class PurchasesTest : public ::testing::Test {
  protected:
    PurchasesTest() {
        journal.clear();
        store.setCatalogue({{"gems", "Bag of gems", "$0.99"}, {"noads", "No ads", "$1.99"}});
        world.createObject("Shop").addComponent<ShopProbe>();
    }
    IAPButton& button(const char* name, const char* product) {
        auto& b = world.createObject(name).addComponent<IAPButton>();
        b.productId = product;
        b.onPurchaseComplete = {"Shop:ShopProbe.Granted"};
        b.onPurchaseFailed = {"Shop:ShopProbe.Refused"};
        return b;
    }
    World world;
    LocalTestStore& store = LocalTestStore::install(world);
};

TEST_F(PurchasesTest, ResultArrivesNextFrameWithTheProductAndReason) {
    std::vector<std::string> seen;
    store.addListener({[&](const Product& p) { seen.push_back("ok " + p.id + " " + p.price); },
                       [&](const Product& p, const std::string& why) {
                           seen.push_back("no " + p.id + " " + why);
                       },
                       {}});
    struct Case {
        const char* product;
        const char* cancel;  // null: confirm
        std::string seen, reason;
    } cases[] = {{"gems", nullptr, "ok gems $0.99", ""},
                 {"noads", "UserCancelled", "no noads UserCancelled", "UserCancelled"},
                 {"noads", "PaymentDeclined", "no noads PaymentDeclined", "PaymentDeclined"},
                 {"coins", nullptr, "no coins ProductUnavailable", "ProductUnavailable"}};
    for (const auto& c : cases) {
        seen.clear();
        c.cancel ? store.setCancel(c.cancel) : store.setConfirm();
        store.purchase(c.product);
        EXPECT_TRUE(seen.empty()) << "never inside purchase()";
        world.step(0.02);
        EXPECT_EQ(seen, std::vector<std::string>{c.seen});
        EXPECT_EQ(store.lastProduct().id, c.product);
        EXPECT_EQ(store.lastFailureReason(), c.reason);
    }
}

TEST_F(PurchasesTest, SecondPurchaseWhileOneRunsFails) {
    std::vector<std::string> reasons;
    store.addListener(
        {{}, [&](const Product&, const std::string& r) { reasons.push_back(r); }, {}});
    store.purchase("gems");
    store.purchase("noads");
    world.step(0.02);
    EXPECT_EQ(reasons, std::vector<std::string>{"ExistingPurchasePending"});
    EXPECT_FALSE(store.pending());
}

TEST_F(PurchasesTest, ButtonsFireTheirBindingsForTheirProductOnly) {
    auto& gems = button("GemsButton", "gems");
    button("NoAdsButton", "noads");
    callOp(gems, *Registry::instance().find("IAPButton")->op("Purchase"), {});
    world.step(0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"Shop.Granted"});
    journal.clear();
    store.setCancel();
    gems.Purchase();
    world.step(0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"Shop.Refused"});
}

TEST_F(PurchasesTest, DisabledOrDestroyedButtonsHearNothing) {
    auto& a = button("A", "gems");
    world.destroy(button("B", "gems").gameObject());
    world.step(0.02);
    a.Purchase();
    a.setEnabled(false);
    world.step(0.02);
    EXPECT_TRUE(journal.empty());
    a.setEnabled(true);
    a.Purchase();
    world.step(0.02);
    EXPECT_EQ(journal, std::vector<std::string>{"Shop.Granted"});
}

TEST_F(PurchasesTest, ListenerThatRemovesAnotherStopsItsDelivery) {
    int second = 0, calls = 0;
    store.addListener({[&](const Product&) { store.removeListener(second); }, {}, {}});
    second = store.addListener({[&](const Product&) { ++calls; }, {}, {}});
    store.purchase("gems");
    world.step(0.02);
    EXPECT_EQ(calls, 0);
}

}  // namespace
