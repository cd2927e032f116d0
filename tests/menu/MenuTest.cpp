// The menu's components on the menu fixture (tests/fixtures/menu), driven as the scene's
// buttons drive them, for what the journeys in tests/menu/scripts do not reach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/WorldSetup.hpp"
#include "battle/GameplayController.hpp"
#include "core/CreditedPurchases.hpp"
#include "core/GameManager.hpp"
#include "menu/ChallengeController.hpp"
#include "menu/CutsceneController.hpp"
#include "menu/IAPCoins.hpp"
#include "menu/LevelController.hpp"
#include "menu/MainMenuController.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/Catalogue.hpp"
#include "platform/services/IAPButton.hpp"
#include "platform/services/LocalTestStore.hpp"
#include "platform/services/SettingsFormat.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/services/StoreBackend.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

using namespace engine;
using namespace hillhold;

namespace {

// One frame at 60 frames a second. The tests measure time in frames of this length, so waiting a
// frame is always one world step.
constexpr double kDt = 1.0 / 60;

// The content is found from HILLHOLD_SOURCE_DIR when it is set, otherwise from the working
// directory, which then has to be the source root.
std::string menuContent() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/fixtures/menu";
}

// Keeps its text in memory; writes fail while `failing` is on.
class MemoryBackend : public StoreBackend {
  public:
    // Both pointers are borrowed. What they point to has to outlive the world that owns this
    // backend, and the text stays behind after that world is gone, which is how a test starts
    // again on it.
    MemoryBackend(std::string* text, const bool* failing) : text_(text), failing_(failing) {}
    Read read(std::string& text, std::string&) override {
        // Empty text counts as no file at all, so a cleared string gives a first start rather than
        // a file that fails to decode.
        if (text_->empty()) return Read::Absent;
        text = *text_;
        return Read::Ok;
    }
    bool write(const std::string& text, std::string& error) override {
        // A refused write returns before the text is touched, so the earlier save stays readable,
        // as with a full disk.
        if (*failing_) {
            error = "disk full";
            return false;
        }
        *text_ = text;
        return true;
    }
    bool setAside(std::string&, std::string& error) override {
        error = "no";
        return false;
    }
    std::string location() const override { return "memory"; }

  private:
    std::string* text_;
    const bool* failing_;
};

// Passes each address to a callback at the moment it is opened, so a test can record what the
// settings held right then and not only afterwards.
class RecordingOpener : public UrlOpener {
  public:
    explicit RecordingOpener(std::function<void(const std::string&)> seen)
        : seen_(std::move(seen)) {}
    bool open(const std::string& url, std::string&) override {
        seen_(url);
        return true;
    }

  private:
    std::function<void(const std::string&)> seen_;
};

// One start of the program on the fixture content, with its settings and ledger kept in the
// strings given, so a test can start again on what the last run left.
class MenuSceneTest : public ::testing::Test {
  protected:
    // Replaces any earlier world. The stores get their backends here, before a scene is loaded,
    // because the profile that comes with a scene reads the settings. A test that wants other
    // settings sets them between start() and load().
    void start() {
        world = std::make_unique<World>();
        app::setUpWorld(*world, {});
        world->system<SettingsStore>().open(std::make_unique<MemoryBackend>(&settings, &failing));
        shop().setCatalogue(readCatalogue(menuContent()));
        shop().openLedger(std::make_unique<MemoryBackend>(&ledger, &never));
        world->system<SceneManager>().setContent(content);
    }
    // loadScene only asks for the switch; the step carries it out, so on return the scene is the
    // active one and has had a frame.
    void load(int scene) {
        world->system<SceneManager>().loadScene(scene);
        world->step(kDt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->step(kDt);
    }
    GameObject& at(const std::string& path) {
        GameObject* go = world->find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    bool shown(const std::string& path) { return at(path).activeSelf(); }
    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    // The profile arrives with a scene, so this is for use after load(). Fetch it again after each
    // start(), since the new world brings its own.
    GameManager& profile() { return *GameManager::instance; }
    // Called many times on one world: start() sets the catalogue and the ledger through separate
    // calls and the tests then ask about deliveries, so install has to hand back the store already
    // there.
    LocalTestStore& shop() { return LocalTestStore::install(*world); }
    // What the next start reads from the settings.
    int saved(const std::string& key) {
        // Decodes the backend's text instead of asking the live store, which may hold values not
        // written yet. Nothing saved or a missing key gives 0; text that does not decode gives -1,
        // so a damaged save cannot pass for a zero.
        SettingsFormat::Values values;
        std::string why;
        if (settings.empty()) return 0;
        if (!SettingsFormat::decode(settings, values, why)) return -1;
        auto it = values.find(key);
        return it == values.end() ? 0 : it->second;
    }
    // The first frame lets the newly active shop and its buttons run before the press; the second
    // lets the purchase go through before the test looks at the coins.
    void openShopAndBuy(const std::string& pack) {
        at("UI/IAPShop").setActive(true);
        frames(1);
        component<IAPButton>("UI/IAPShop/" + pack).Purchase();
        frames(1);
    }

    MenuSceneTest() { content.load(menuContent()); }

    // The world is declared last and so destroyed first, while the strings and flags its backends
    // point to still exist. Keep that order when adding members.
    ContentLibrary content;
    std::string settings, ledger;
    // Two separate flags, so settings writes can fail while the ledger goes on recording. Nothing
    // turns `never` on.
    bool failing = false, never = false;
    std::unique_ptr<World> world;
};

// Each row gives the saved progress, then what should be visible. The fill is victories over 125,
// so 10 victories give 0.08. The warning belongs to the row with no victory, the hints to the row
// with one, and at 125 the hard mode button takes the start button's place.
TEST_F(MenuSceneTest, TheMenuShowsWhatTheProgressCallsFor) {
    struct Case {
        int completed, hardMode;
        bool start, hardButton, thanks, sky, warning, hints;
        float fill;
    } cases[] = {
        {0, 0, true, false, false, false, true, false, 0.0f},
        {1, 0, true, false, false, false, false, true, 1 / 125.0f},
        {10, 1, true, false, false, true, false, false, 10 / 125.0f},
        {125, 0, false, true, true, false, false, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completed);
        // Without this a row would start on the values the row before it saved.
        settings.clear();
        start();
        // Set before the scene loads, so the menu finds them when it first sets itself up.
        world->system<SettingsStore>().setInt("LevelCompleted", c.completed);
        world->system<SettingsStore>().setInt("HardMode", c.hardMode);
        load(1);
        EXPECT_EQ(shown("UI/StartButton"), c.start);
        EXPECT_EQ(shown("UI/HardModeButton"), c.hardButton);
        EXPECT_EQ(shown("UI/ThankYouMessage"), c.thanks);
        EXPECT_EQ(shown("UI/Finished"), c.thanks);
        EXPECT_EQ(shown("UI/HardModeSky"), c.sky);
        EXPECT_EQ(shown("UI/HardModeMessage"), c.sky);
        EXPECT_EQ(shown("UI/WarningMsg"), c.warning);
        for (const char* hint : {"UI/ReadMeMsg", "UI/ArcherNestMsg", "UI/Arrow1", "UI/Arrow2"})
            EXPECT_EQ(shown(hint), c.hints) << hint;
        EXPECT_FLOAT_EQ(component<Image>("UI/ProgressBar").fillAmount(), c.fill);
        EXPECT_EQ(component<Text>("UI/Board/TotalWins").text,
                  "Victories: " + std::to_string(c.completed));
    }
}

TEST_F(MenuSceneTest, TheSliderFollowsTheBackgroundLoadUpToAFullBarAt90Percent) {
    // 200 root objects: a background load builds 64 objects a frame.
    std::string objects;
    for (int i = 0; i < 200; ++i)
        objects += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) + "\"}";
    const TempContent big({{"manifest.json",
                            R"({"scenes": [{"build": 1, "file": "Menu.json"},
                                           {"build": 5, "file": "Big.json"}]})"},
                           {"Big.json", "{\"objects\": [" + objects + "]}"},
                           {"Menu.json", R"({"objects": [
                               {"name": "Profile", "components": [{"type": "GameManager"}]},
                               {"name": "Loading", "active": false},
                               {"name": "Bar", "components": [{"type": "Slider"}]},
                               {"name": "Levels", "components": [{"type": "LevelController",
                                "LoadingScene": "Loading", "slider": "Bar"}]}]})"}});
    ContentLibrary library;
    library.load(big.dir());
    start();
    world->system<SceneManager>().setContent(library);
    world->system<SettingsStore>().setInt("LevelCompleted", 9);
    load(1);
    auto& levels = component<LevelController>("Levels");
    auto& bar = component<Slider>("Bar");
    levels.LevelSelection(5);
    EXPECT_TRUE(shown("Loading"));
    // The first value is read straight after the press, before any frame, so six values cover five
    // frames.
    std::vector<float> seen{bar.value};
    world->dontDestroyOnLoad(at("Bar"));  // to read its last value after the switch
    // The limit of ten values ends the loop if the scene never switches; the size check below then
    // reports it.
    while (world->activeScene() == 1 && seen.size() < 10) {
        frames(1);
        seen.push_back(bar.value);
    }
    // The frame it starts and the next one, nothing built yet; then 64, 128 and 192 of the 200
    // built (of 0.9), then all (0.9): each shown over 0.9, held at 1, in the frame the new
    // scene comes.
    const std::vector<float> expected{0, 0, 0.32f, 0.64f, 0.96f, 1};
    // Fatal on purpose: the loop below indexes both lists by one length. As an example of a value,
    // 64 of 200 built is a progress of 0.288, and 0.288 / 0.9 is 0.32.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << i;
    EXPECT_EQ(world->activeScene(), 5);
    // The last object in the file, so the whole scene was built and not just its first batches.
    EXPECT_NE(world->find("O199"), nullptr);
}

TEST_F(MenuSceneTest, TheLinkChallengesOpenTheirPageAfterTheClaimIsSaved) {
    start();
    std::vector<std::string> opened;
    auto& app = world->system<Application>();
    app.setAddresses(
        {{"twitter", "https://example.org/hillhold"}, {"discord", "https://example.org/invite"}});
    // Each entry is the address followed by the two claim flags as they stood when the page
    // opened. "10" means the first claim was already stored and the second not yet made; an
    // address opened before its flag was stored would show "00".
    app.setUrlOpener(std::make_unique<RecordingOpener>([&](const std::string& url) {
        opened.push_back(url + " " +
                         std::to_string(world->system<SettingsStore>().getInt("TwitterChallenge")) +
                         std::to_string(world->system<SettingsStore>().getInt("DiscordChallenge")));
    }));
    load(1);
    at("UI/ChallengeMenu").setActive(true);
    frames(1);
    component<ChallengeController>("UI/ChallengeMenu/Twitter0").Claim();
    component<ChallengeController>("UI/ChallengeMenu/Discord0").Claim();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/hillhold 10",
                                                "https://example.org/invite 11"}));
    EXPECT_EQ(profile().Money, 50);
    // The menu's own link opens the same page without a claim; the flags read 11 because both
    // claims were made above.
    component<MainMenuController>("Menu").openTwitter();
    EXPECT_EQ(opened.back(), "https://example.org/hillhold 11");
}

TEST_F(MenuSceneTest, QuitEndsTheProgramOrInTheBrowserGoesBackToTheTitle) {
    start();
    load(1);
    auto& app = world->system<Application>();
    component<MainMenuController>("Menu").Quit();
    EXPECT_TRUE(app.quitRequested());

    // A fresh world for the second half, so the quit request made above cannot carry over.
    start();
    world->system<Application>().setCanQuit(false);
    load(1);
    profile().Money = 42;  // unsaved
    component<MainMenuController>("Menu").Quit();
    EXPECT_FALSE(world->system<Application>().quitRequested());
    EXPECT_EQ(saved("Money"), 0) << "the store saves what it holds; the profile saves itself";
    // The change to scene 0 is only requested by the press and happens in the next frame.
    frames(1);
    EXPECT_EQ(world->activeScene(), 0);
}

TEST_F(MenuSceneTest, APackIsConfirmedOnlyOnceItsCoinsAreInTheFile) {
    start();
    load(1);
    profile().Money = 250;
    // Turned on after the scene has loaded, so the purchase is the first thing the test does that
    // needs the disk.
    failing = true;
    openShopAndBuy("Pack1");
    EXPECT_EQ(profile().Money, 1250) << "credited in the run";
    EXPECT_EQ(shop().undelivered(), 1) << "but the file does not hold it: not confirmed";

    // The program ends with the disk still failing; at the next start the file holds none of
    // it, so the purchase is credited once the shop opens, and confirmed this time.
    world.reset();
    failing = false;
    start();
    load(1);
    // Neither the 250 set by hand nor the 1000 credited reached the settings, so the profile
    // starts from nothing.
    EXPECT_EQ(profile().Money, 0);
    // Opening the shop credits the waiting first pack, 1000, and the press adds the second, 5000.
    // The ledger string is what carried the first purchase over the restart.
    openShopAndBuy("Pack2");
    EXPECT_EQ(profile().Money, 1000 + 5000);
    EXPECT_EQ(shop().undelivered(), 0);
    EXPECT_EQ(saved("Money"), 6000);
}

TEST_F(MenuSceneTest, APurchaseCreditedBeforeItsConfirmationIsNotCreditedAgain) {
    // The last run wrote the coins and the id, then died before the store heard of it.
    SettingsFormat::Values profileValues{{"Money", 1250}, {creditedPurchaseKey("local-1"), 1}};
    settings = SettingsFormat::encode(profileValues);
    // The ledger still lists local-1 as undelivered, which the check after loading confirms.
    ledger = SettingsFormat::encode({{"local-1:coins_small", 1}, {"next", 2}});
    start();
    load(1);
    EXPECT_EQ(shop().undelivered(), 1);
    at("UI/IAPShop").setActive(true);
    frames(2);
    // Crediting again would give 2250. The mark stops the coins but not the confirmation, so the
    // purchase still leaves the undelivered list.
    EXPECT_EQ(profile().Money, 1250);
    EXPECT_EQ(shop().undelivered(), 0);
    EXPECT_TRUE(shop().delivered("local-1"));
}

TEST_F(MenuSceneTest, TwoPacksOfOneProductCreditOnePurchaseOnce) {
    start();
    load(1);
    // A second pack selling the same product, as a store restores a purchase to every button.
    component<IAPButton>("UI/IAPShop/Pack2").productId = "coins_small";
    openShopAndBuy("Pack1");
    // Pack2 is worth 5000 elsewhere in these tests, so a credit from both buttons would show as
    // 6000.
    EXPECT_EQ(profile().Money, 1000) << "the first pack's coins, once";
}

TEST_F(MenuSceneTest, ResetsSaveBeforeTheTitleAndAnotherPressActsOnTheResetProfile) {
    start();
    world->system<SettingsStore>().setInt("Money", 900);
    world->system<SettingsStore>().setInt("LevelCompleted", 30);
    load(1);
    auto& menu = component<MainMenuController>("Menu");
    menu.MasterResetMode();  // as the button's press, inside no frame
    // The profile in memory is reset by the press itself while the file keeps the old 900. The
    // next frame saves the reset, and only the one after that changes scene, so the title never
    // loads on the old values.
    EXPECT_EQ(profile().Money, 0);
    EXPECT_EQ(saved("Money"), 900);
    frames(1);
    EXPECT_EQ(saved("Money"), 0);
    EXPECT_EQ(saved("Energy"), 100);
    EXPECT_EQ(world->activeScene(), 1);
    frames(1);
    EXPECT_EQ(world->activeScene(), 0);
}

TEST_F(MenuSceneTest, LeavingABattleOnwardsCreditsItsPayoutAtOnceAndTheMenuWayCreditsNothing) {
    start();
    load(1);
    load(2);
    auto* battle = GameplayController::instance.get();
    ASSERT_NE(battle, nullptr);
    auto* cutscene = world->findFirst<CutsceneController>();
    ASSERT_NE(cutscene, nullptr);
    battle->totalMoney = 162;
    // Going to scene 1 must leave the 162 uncredited both before and after the switch.
    cutscene->LoadScene(1);
    EXPECT_EQ(profile().Money, 0);
    frames(1);
    EXPECT_EQ(world->activeScene(), 1);
    EXPECT_EQ(profile().Money, 0) << "the way to the menu through here credits nothing";

    load(2);
    // Loading the battle again makes a new controller, so the instance is fetched afresh instead
    // of reusing the pointer from above.
    GameplayController::instance->totalMoney = 162;
    world->findFirst<CutsceneController>()->LoadScene(127);
    // Exactly one payout, checked before any frame runs: the credit comes first and the battle is
    // still the active scene.
    EXPECT_EQ(profile().Money, 162);
    EXPECT_EQ(world->system<SettingsStore>().getInt("Money"), 162) << "saved at once";
    EXPECT_EQ(world->activeScene(), 2);
    frames(1);
    EXPECT_EQ(world->activeScene(), 127);
    EXPECT_EQ(saved("Money"), 162);
}

}  // namespace
