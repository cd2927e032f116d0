/*
 * Follows purchases from the request to the listeners, to the bindings of an IAPButton and to a
 * ledger on disk. A purchase is only started by purchase(); its result is delivered in the next
 * World::step, so tests step before they look. The fixture tests use listeners or buttons bound to
 * a probe that writes to a shared journal. The ledger test plays several program runs in a row
 * with one World for each, and the last test reads product catalogues without any World.
 */
#include "platform/services/Purchases.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/content/ContentError.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Catalogue.hpp"
#include "platform/services/IAPButton.hpp"
#include "platform/services/LocalTestStore.hpp"
#include "platform/services/TempDir.hpp"

using namespace engine;

namespace {

std::vector<std::string> journal;

struct ShopProbe : Component {
    void Granted() { journal.push_back(gameObject().name() + ".Granted"); }
    void Refused() { journal.push_back(gameObject().name() + ".Refused"); }
};
// Registers the probe while static variables are initialised, before any test runs. The bindings
// below find the component and its operations by these strings, so they must match; the variable
// itself is never read.
[[maybe_unused]] const bool kProbe = define<ShopProbe>("ShopProbe")
                                         .op("Granted", &ShopProbe::Granted)
                                         .op("Refused", &ShopProbe::Refused);

class PurchasesTest : public ::testing::Test {
  protected:
    PurchasesTest() {
        journal.clear();
        store.setCatalogue({{"gems", "Bag of gems", "$0.99"}, {"noads", "No ads", "$1.99"}});
        // The bindings name this object as "Shop", so it has to exist under that name before a
        // button fires.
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
    // Needs world to be built first, so the order of the two members matters. The constructor body
    // then uses both.
    LocalTestStore& store = LocalTestStore::install(world);
};

TEST_F(PurchasesTest, ResultArrivesNextFrameWithTheProductAndReason) {
    std::vector<std::string> seen;
    // The callbacks are for completion, for failure and a third that is left empty here; other
    // tests leave out more of them.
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
        // The mode stays set until it is changed, so each case chooses its own.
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
    // Only the second request fails; the first is not disturbed by it and is no longer pending
    // after the step.
    EXPECT_EQ(reasons, std::vector<std::string>{"ExistingPurchasePending"});
    EXPECT_FALSE(store.pending());
}

TEST_F(PurchasesTest, ButtonsFireTheirBindingsForTheirProductOnly) {
    auto& gems = button("GemsButton", "gems");
    // Bound to the same operations as the gems button, so a reaction to the wrong product would
    // show up as a second journal entry.
    button("NoAdsButton", "noads");
    // Goes through the registry by name, as a binding would; further down the method is called
    // directly. Both must have the same effect.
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
    // Destruction waits for a step, so B is gone before the purchase starts.
    world.step(0.02);
    a.Purchase();
    // Switched off after the purchase began but before its result is delivered: the purchase goes
    // on, and the button does not hear of it.
    a.setEnabled(false);
    world.step(0.02);
    EXPECT_TRUE(journal.empty());
    a.setEnabled(true);
    a.Purchase();
    world.step(0.02);
    // One entry, from the second purchase. The result missed while disabled is not made up for
    // later.
    EXPECT_EQ(journal, std::vector<std::string>{"Shop.Granted"});
}

TEST_F(PurchasesTest, ListenerThatRemovesAnotherStopsItsDelivery) {
    int second = 0, calls = 0;
    // Captures second by reference, because the id is known only after the next line. The removal
    // happens during delivery, and the removed listener must not be called in that same pass.
    store.addListener({[&](const Product&) { store.removeListener(second); }, {}, {}});
    second = store.addListener({[&](const Product&) { ++calls; }, {}, {}});
    store.purchase("gems");
    world.step(0.02);
    EXPECT_EQ(calls, 0);
}

// A store's ledger outlives the program: what one run completed and never confirmed, the next
// delivers again, with its id, until confirmed; confirmed ones never come back.
TEST(LocalTestStoreLedger, UnconfirmedPurchasesComeAgainInTheNextRunUntilConfirmed) {
    // Declared outside the runs, so the ledger file survives while each World is thrown away.
    TempDir data;
    auto run =
        [&](const std::function<void(World&, LocalTestStore&, std::vector<std::string>&)>& body) {
            World w;
            auto& store = LocalTestStore::install(w);
            store.setCatalogue({{"gems", "Bag of gems", "$0.99"}});
            std::vector<std::string> seen;
            store.addListener(
                {[&](const Product& p) { seen.push_back(p.id + " " + store.lastTransactionId()); },
                 {},
                 {}});
            // Opened after the listener is in place, so purchases left from an earlier run have
            // someone to go to at the first step.
            store.openLedger(LocalTestStore::ledgerPathIn(data.path()));
            body(w, store, seen);
        };
    run([](World& w, LocalTestStore& store, std::vector<std::string>& seen) {
        store.purchase("gems");
        // A step between the purchases, since a second one would be refused while the first is
        // pending.
        w.step(0.02);
        store.purchase("gems");
        w.step(0.02);
        EXPECT_EQ(seen, (std::vector<std::string>{"gems local-1", "gems local-2"}));
        // Confirmed out of order: the newer one is settled and local-1 stays open for the next
        // run.
        store.confirmDelivered("local-2");
        EXPECT_EQ(store.undelivered(), 1);
        w.step(0.02);
        EXPECT_EQ(seen.size(), 2u) << "this run's own are the game's to confirm";
        store.repeatLastDelivery();
        w.step(0.02);
        EXPECT_EQ(seen.back(), "gems local-2") << "a repeat carries the same id";
    });
    run([](World& w, LocalTestStore& store, std::vector<std::string>& seen) {
        w.step(0.02);
        EXPECT_EQ(seen, std::vector<std::string>{"gems local-1"});
        w.step(0.02);
        EXPECT_EQ(seen.size(), 1u) << "once a start, and again only when listeners come";
        // This listener has no callbacks. Its arrival alone makes the store offer the open
        // purchase again, and the first listener hears it.
        store.addListener({});
        w.step(0.02);
        EXPECT_EQ(seen.size(), 2u);
        store.confirmDelivered("local-1");
        EXPECT_TRUE(store.delivered("local-1"));
        store.purchase("gems");
        w.step(0.02);
        // Counting goes on from the ledger: local-1 and local-2 are used up even though both are
        // confirmed.
        EXPECT_EQ(seen.back(), "gems local-3") << "ids never repeat across runs";
    });
    run([](World& w, LocalTestStore& store, std::vector<std::string>& seen) {
        w.step(0.02);
        EXPECT_EQ(seen, std::vector<std::string>{"gems local-3"});
        // Killed between completion and delivery: recorded, delivered to no one in this run.
        store.killOnNextCompletion([] {});
        store.purchase("gems");
        w.step(0.02);
        EXPECT_EQ(seen.size(), 1u);
        // local-3, still unconfirmed from the run before, and local-4, recorded just now.
        EXPECT_EQ(store.undelivered(), 2);
    });
    run([](World& w, LocalTestStore&, std::vector<std::string>& seen) {
        w.step(0.02);
        // Everything left open comes in a single step, oldest first.
        EXPECT_EQ(seen, (std::vector<std::string>{"gems local-3", "gems local-4"}));
    });
}

TEST(Catalogue, ReadsProductsAndRefusesAFaultyFileNamingTheEntry) {
    using Files = std::map<std::string, std::string>;
    const TempContent good(
        Files{{"products.json", R"({"products": [{"id": "a", "title": "A", "price": "$1"}]})"}});
    const auto products = readCatalogue(good.dir());
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].price, "$1");
    const TempContent none(Files{{"manifest.json", "{}"}});
    // A content folder without products.json is valid and gives an empty catalogue.
    EXPECT_TRUE(readCatalogue(none.dir()).empty());
    // Each text is paired with the start of the expected message. Entries are named by index from
    // zero, so for a repeated id the path points at the second one, products/1.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"items": []})", "products.json: needs exactly one key"},
        {R"({"products": [{"id": "a", "title": "A"}]})", "products.json: products/0/price:"},
        {R"({"products": [{"id": "a", "title": "A", "price": "1", "cost": 2}]})",
         "products.json: products/0/cost:"},
        {R"({"products": [{"id": "a", "title": "A", "price": "1"},
                          {"id": "a", "title": "B", "price": "2"}]})",
         "products.json: products/1/id: \"a\" is listed twice"},
    };
    for (const auto& [text, message] : bad) {
        const TempContent files(Files{{"products.json", text}});
        try {
            readCatalogue(files.dir());
            ADD_FAILURE() << text;
        } catch (const ContentError& e) {
            // rfind with position 0 can match only at the very start, so this tests that the
            // message begins with the expected text; whatever follows is free.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
