/*
 * Exercises the player profile in worlds built by the tests, each with its own settings store.
 * Values go from the store into the profile's fields as the component is added, the first step
 * fills in the new player defaults, and changes reach the store again through SaveGameData or the
 * Save switch. That order matters: a test seeds the store before it adds the profile and steps
 * before it expects defaults. The later tests cover resets, the one live profile that outlasts
 * scene loads, and coin sums that stop at the int limits.
 */
#include "core/GameManager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "core/Coins.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/content/TempContent.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/Application.hpp"
#include "platform/services/SettingsStore.hpp"

using namespace engine;
using hillhold::GameManager;

namespace {

// Every persisted key, written out by hand so that a misspelt or misrouted key shows up.
const std::vector<std::string> kKeys = {"PlayerArrow",
                                        "CastleLevel",
                                        "CastleBuildPoints",
                                        "Archer",
                                        "Crossbow",
                                        "Longbow",
                                        "Red",
                                        "Level1Troop",
                                        "Level2Troop",
                                        "Level3Troop",
                                        "Level4Troop",
                                        "TimeSpell",
                                        "FireSpell",
                                        "TroopBuffSpell",
                                        "StoneFall",
                                        "EnergyReplen",
                                        "Money",
                                        "LevelCompleted",
                                        "Energy",
                                        "Slot1",
                                        "Slot2",
                                        "Despawn",
                                        "TotalKills",
                                        "TotalDeaths",
                                        "TotalDefeated",
                                        "TotalUpgrades",
                                        "KillChallenge",
                                        "VictoryChallenge",
                                        "UpgradeChallenge",
                                        "MiscChallenge",
                                        "TwitterChallenge",
                                        "DiscordChallenge",
                                        "IsQualityModeOn",
                                        "HardMode"};

class GameManagerTest : public ::testing::Test {
  protected:
    // The stored values are read while the component is added, so whatever a test puts in the
    // store must be there before this call. Start-up defaults come later, with the first step.
    GameManager& profile(const std::string& name = "Profile") {
        return world.createObject(name).addComponent<GameManager>();
    }
    // Reads a field by its registered name, the way content and the console see it.
    static int get(const GameManager& gm, const std::string& field) {
        const FieldInfo* f = Registry::instance().find("GameManager")->field(field);
        EXPECT_NE(f, nullptr) << field;
        return f ? *f->get(gm).get<int>() : INT_MIN;
    }
    // Returns void because the ASSERT macros return from the function they stand in. A failure
    // here therefore ends only this helper, and the calling test goes on.
    static void set(GameManager& gm, const std::string& field, int v) {
        const FieldInfo* f = Registry::instance().find("GameManager")->field(field);
        ASSERT_NE(f, nullptr) << field;
        ASSERT_TRUE(f->set(gm, Value(v)));
    }

    World world;
    // Declared after world because its initialiser uses world, and members are built in the order
    // of declaration.
    SettingsStore& store = world.system<SettingsStore>();
};

TEST_F(GameManagerTest, FreshInstallGetsTheNewPlayerDefaultsAtBeginWithoutSaving) {
    auto& gm = profile();
    world.step(0.02);
    for (const auto& key : kKeys) {
        // Three keys differ from zero on an empty store: Energy starts at 100, FireSpell and Slot1
        // at 1. The || binds tighter than ?:, so both names share the 1.
        const int expected = key == "Energy" ? 100 : key == "FireSpell" || key == "Slot1" ? 1 : 0;
        EXPECT_EQ(get(gm, key), expected) << key;
    }
    EXPECT_TRUE(gm.IsMusicOn);
    EXPECT_FALSE(gm.Save);
    EXPECT_EQ(world.system<Application>().targetFrameRate(), 60);
    EXPECT_TRUE(store.values().empty()) << "begin does not save";
}

// Each row gives stored values, then the frame rate and fields wanted after begin. Quality 0 gives
// 60, while 1 and -2 both give 30, so a negative value counts as on. Slot1 depends on FireSpell,
// not on itself: 3 is overwritten when FireSpell is 0, yet 0 stays when FireSpell is 2.
TEST_F(GameManagerTest, BeginCapsTheFrameRateAndFillsOnlyWhatIsUnset) {
    struct Case {
        int quality, energy, fireSpell, slot1;
        int fps, wantEnergy, wantFire, wantSlot1;
    } cases[] = {
        {0, 0, 0, 3, 60, 100, 1, 1},  // a new player gets the fire wall in slot 1
        {1, 250, 0, 0, 30, 250, 1, 1},
        {-2, 400, 3, 4, 30, 400, 3, 4},  // an owned fire wall leaves slot 1 alone
        {0, 150, 2, 0, 60, 150, 2, 0},
    };
    for (const auto& c : cases) {
        World w;
        auto& s = w.system<SettingsStore>();
        s.setInt("IsQualityModeOn", c.quality);
        s.setInt("Energy", c.energy);
        s.setInt("FireSpell", c.fireSpell);
        s.setInt("Slot1", c.slot1);
        auto& gm = w.createObject("Profile").addComponent<GameManager>();
        w.step(0.02);
        EXPECT_EQ(w.system<Application>().targetFrameRate(), c.fps) << c.quality;
        EXPECT_EQ(gm.Energy, c.wantEnergy);
        EXPECT_EQ(gm.FireSpell, c.wantFire);
        EXPECT_EQ(gm.Slot1, c.wantSlot1);
    }
}

TEST_F(GameManagerTest, LoadsAndSavesEveryPersistedFieldUnderItsOwnKeyAndNothingElse) {
    // Each key gets a number of its own, PlayerArrow 1000, CastleLevel 1001 and so on up to
    // HardMode 1033, so two keys swapped in the loading code give two wrong fields.
    for (size_t i = 0; i < kKeys.size(); ++i) store.setInt(kKeys[i], 1000 + int(i));
    store.setInt("Red", -7);  // out of range values pass through unchanged
    store.setInt("Muted", 1);
    store.setInt("Music", 1);
    auto& gm = profile();
    for (size_t i = 0; i < kKeys.size(); ++i)
        EXPECT_EQ(get(gm, kKeys[i]), kKeys[i] == "Red" ? -7 : 1000 + int(i)) << kKeys[i];

    // The second round runs down from 5000 to 4967, apart from the loaded 1000 to 1033, so a save
    // that wrote back old values would show.
    for (size_t i = 0; i < kKeys.size(); ++i) set(gm, kKeys[i], 5000 - int(i));
    gm.Save = true;
    gm.IsMusicOn = false;
    // With the store emptied, a persisted key found after the save was written by that save. Muted
    // and Music are put back by hand as keys the profile must not touch.
    store.deleteAll();
    store.setInt("Muted", 1);
    store.setInt("Music", 0);
    gm.SaveGameData();
    // 34 profile keys and the two foreign ones make 36. The count also catches a key written under
    // an unexpected name, which the loop over kKeys could not see.
    EXPECT_EQ(store.values().size(), kKeys.size() + 2);
    for (size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(store.getInt(kKeys[i]), 5000 - int(i));
    EXPECT_EQ(store.getInt("Muted"), 1);
    EXPECT_EQ(store.getInt("Music"), 0);
    EXPECT_FALSE(store.hasKey("Save"));
    EXPECT_FALSE(store.hasKey("IsMusicOn"));
}

TEST_F(GameManagerTest, ValuesNeverSavedAreNotInTheStoreAndTheSaveSwitchSavesEveryFrame) {
    auto& gm = profile();
    world.step(0.02);
    gm.Money = 300;
    world.step(0.02);
    EXPECT_FALSE(store.hasKey("Money"));
    gm.Save = true;
    world.step(0.02);
    EXPECT_EQ(store.getInt("Money"), 300);
    EXPECT_EQ(store.getInt("Energy"), 100);
    // Save is not set again: the switch stays on after a save, and the next step writes the new
    // value too.
    gm.TotalKills = 9;
    world.step(0.02);
    EXPECT_EQ(store.getInt("TotalKills"), 9);
}

TEST_F(GameManagerTest, ResetsFollowTheirTableAndLeaveSettingsAndForeignKeysAlone) {
    // Field groups of the profile; each reset either clears a group or keeps it.
    const std::vector<std::string> upgrades = {
        "PlayerArrow",  "CastleLevel",    "CastleBuildPoints",
        "Archer",       "Crossbow",       "Longbow",
        "Red",          "Level1Troop",    "Level2Troop",
        "Level3Troop",  "Level4Troop",    "TimeSpell",
        "FireSpell",    "TroopBuffSpell", "StoneFall",
        "EnergyReplen", "Energy",         "Slot1",
        "Slot2"};
    const std::vector<std::string> progress = {
        "LevelCompleted", "TotalKills",       "TotalDeaths",      "TotalDefeated",
        "TotalUpgrades",  "KillChallenge",    "VictoryChallenge", "UpgradeChallenge",
        "MiscChallenge",  "TwitterChallenge", "DiscordChallenge"};
    // hardMode is the value wanted after the reset; the two flags tell what outlives it.
    // EnterHardMode and ResetWithMoney differ only in that value, MasterResetMode also takes the
    // money, and resetWithUpgrades keeps both.
    struct Case {
        const char* op;
        int hardMode;
        bool keepsMoney, keepsUpgrades;
    } cases[] = {
        {"EnterHardMode", 1, true, false},
        {"ResetWithMoney", 0, true, false},
        {"MasterResetMode", 0, false, false},
        {"resetWithUpgrades", 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        World w;
        auto& s = w.system<SettingsStore>();
        s.setInt("Muted", 1);
        s.setInt("Music", 1);
        // Starting at 2 makes every field non-zero and different from its start-up default: Energy
        // gets 20, FireSpell 14 and Slot1 21. A field that the reset skips then shows.
        for (size_t i = 0; i < kKeys.size(); ++i) s.setInt(kKeys[i], 2 + int(i));
        s.setInt("Money", 5000);
        // Starts as the opposite of the wanted value, so the reset has to change it.
        s.setInt("HardMode", c.hardMode ? 0 : 1);
        auto& gm = w.createObject("Profile").addComponent<GameManager>();
        gm.IsMusicOn = false;
        gm.Save = false;
        const int despawn = gm.Despawn, quality = gm.IsQualityModeOn;

        callOp(gm, *Registry::instance().find("GameManager")->op(c.op), Value());
        EXPECT_EQ(gm.HardMode, c.hardMode);
        EXPECT_EQ(gm.Money, c.keepsMoney ? 5000 : 0);
        // What a reset clears, the start-up defaults give back at once: energy storage 100,
        // the fire wall at level 1 in slot 1.
        const std::map<std::string, int> defaults = {
            {"Energy", 100}, {"FireSpell", 1}, {"Slot1", 1}};
        for (const auto& f : upgrades) {
            // The first branch takes a cleared field that has a default, such as Energy with 100.
            // In the other the flag doubles as the expected answer: kept upgrades must be
            // non-zero, cleared ones such as Archer must be 0.
            if (!c.keepsUpgrades && defaults.count(f))
                EXPECT_EQ(get(gm, f), defaults.at(f)) << f;
            else
                EXPECT_EQ(get(gm, f) != 0, c.keepsUpgrades) << f;
        }
        for (const auto& f : progress) EXPECT_EQ(get(gm, f), 0) << f;
        EXPECT_EQ(gm.Despawn, despawn);
        EXPECT_EQ(gm.IsQualityModeOn, quality);
        EXPECT_FALSE(gm.IsMusicOn);
        // LevelCompleted stands at index 17 of kKeys, so it was stored as 2 + 17 = 19 and must
        // still be 19 here. Reordering kKeys changes that number.
        EXPECT_EQ(s.getInt("LevelCompleted"), 2 + 17) << "a reset does not save by itself";

        gm.SaveGameData();
        EXPECT_EQ(s.getInt("Muted"), 1);
        EXPECT_EQ(s.getInt("Music"), 1);
        EXPECT_EQ(s.getInt("LevelCompleted"), 0);
    }
}

TEST_F(GameManagerTest, AResetGivesTheStartUpDefaultsAtOnceAndTheNextRunReadsThem) {
    // Without them the run would go on with no energy storage and no fire wall until the
    // program is started again.
    for (auto reset : {&GameManager::EnterHardMode, &GameManager::ResetWithMoney,
                       &GameManager::MasterResetMode}) {
        World w;
        auto& s = w.system<SettingsStore>();
        auto& gm = w.createObject("Profile").addComponent<GameManager>();
        // Begin is over before the reset, so the defaults checked below have to come from the
        // reset itself.
        w.step(0.02);
        gm.Energy = 300;
        gm.FireSpell = 4;
        gm.Slot1 = 3;
        gm.Slot2 = 1;
        (gm.*reset)();
        gm.SaveGameData();
        w.clearScene();  // the reset's own scene load
        w.step(0.02);
        EXPECT_EQ(gm.Energy, 100);
        EXPECT_EQ(gm.FireSpell, 1);
        EXPECT_EQ(gm.Slot1, 1);
        EXPECT_EQ(gm.Slot2, 0);

        World next;  // the next run of the program reads the same store
        // Copying the pairs before the profile is added imitates a restart: fresh gets only what
        // SaveGameData wrote, nothing left in memory.
        for (const auto& [k, v] : s.values()) next.system<SettingsStore>().setInt(k, v);
        auto& fresh = next.createObject("Profile").addComponent<GameManager>();
        next.step(0.02);
        EXPECT_EQ(fresh.Energy, 100);
        EXPECT_EQ(fresh.FireSpell, 1);
        EXPECT_EQ(fresh.Slot1, 1);
        EXPECT_EQ(fresh.Slot2, 0);
    }
}

TEST_F(GameManagerTest, ASecondProfileDestroysItsOwnObjectAndLeavesTheLiveOneAlone) {
    auto& live = profile();
    world.step(0.02);
    // The zero is bait: a copy that got as far as begin would raise its Energy to 100 and, with
    // Save on, write that to the store.
    live.Energy = 0;
    live.SaveGameData();  // the store now holds Energy 0
    live.Money = 77;      // in memory only
    world.clearScene();
    EXPECT_EQ(GameManager::instance.get(), &live) << "the profile survives scene loads";

    // The next scene brings its own profile, with its Save switch on; like a scene load, the
    // whole scene exists before any init.
    Ref<GameObject> copyObject;
    {
        World::Batch scene(world);
        GameObject& go = world.createObject("Profile");
        go.addComponent<GameManager>().Save = true;
        world.createObject("Sibling", &go.transform());
        copyObject = &go;
        scene.commit();
    }
    EXPECT_EQ(GameManager::instance.get(), &live);
    world.step(0.02);
    EXPECT_EQ(copyObject, nullptr) << "the whole object goes, children with it";
    EXPECT_EQ(world.find("Profile/Sibling"), nullptr);
    EXPECT_EQ(world.findAll<GameManager>(), std::vector<GameManager*>{&live});
    EXPECT_EQ(live.Money, 77);
    EXPECT_EQ(live.Energy, 0);
    EXPECT_EQ(store.getInt("Energy"), 0) << "the refused copy must not save its own defaults";
    EXPECT_EQ(store.getInt("Money"), 0);
}

// The live profile meets itself as the existing instance here and must not take itself for a
// second copy. The step gives a pending destruction time to happen before the check.
TEST_F(GameManagerTest, MakeSingletonAgainOnTheLiveProfileKeepsIt) {
    auto& gm = profile();
    callOp(gm, *Registry::instance().find("GameManager")->op("MakeSingleton"), Value());
    world.step(0.02);
    EXPECT_EQ(GameManager::instance.get(), &gm);
}

TEST_F(GameManagerTest, TheProfileOfTheFirstSceneOutlivesLoadsOfScenesThatCarryTheirOwn) {
    // Both scenes carry a profile. The one in Menu has Save on and Money 5, so if it became the
    // live one or saved itself, the 5 would turn up in the field or in the store.
    const TempContent files({
        {"manifest.json",
         R"({"scenes": [{"build": 0, "file": "Start.json"}, {"build": 1, "file": "Menu.json"}]})"},
        {"Start.json",
         R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})"},
        {"Menu.json", R"({"objects": [{"name": "GameManager", "components":
                            [{"type": "GameManager", "Save": true, "Money": 5}]},
                           {"name": "Menu"}]})"},
    });
    ContentLibrary content;
    content.load(files.dir());
    world.makeCurrent();
    auto& scenes = world.system<SceneManager>();
    scenes.setContent(content);
    store.setInt("Money", 40);

    scenes.loadScene(0);
    world.step(0.02);
    Ref<GameManager> first = GameManager::instance;
    ASSERT_TRUE(first);
    first->Money = 41;
    // Goes to the other scene, back to the first and away again, so the live profile meets a copy
    // from both files.
    for (int build : {1, 0, 1}) {
        scenes.loadScene(build);
        world.step(0.02);
        EXPECT_EQ(GameManager::instance, first);
        EXPECT_EQ(world.findAll<GameManager>().size(), 1u);
    }
    EXPECT_EQ(first->Money, 41);
    EXPECT_EQ(store.getInt("Money"), 40);
    EXPECT_NE(world.find("Menu"), nullptr);
}

TEST(Coins, AdditionsStopAtTheEndsOfTheIntRange) {
    // INT_MAX - 3 plus 10 would pass the end by 7, so it stops at INT_MAX. INT_MAX with -1 still
    // goes down, so a full total can be spent from, and INT_MIN + 1 with -5 stops at INT_MIN.
    struct Case {
        int total, amount, want;
    } cases[] = {
        {10, 5, 15},
        {INT_MAX - 3, 10, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
        {INT_MIN + 1, -5, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(hillhold::addCoins(c.total, c.amount), c.want);
    EXPECT_EQ(hillhold::countUp(INT_MAX), INT_MAX);
    EXPECT_TRUE(hillhold::isNextLevel(3, 2));
    // INT_MAX + 1 does not fit in an int, and a wrapped result would equal INT_MIN and look like
    // the next level.
    EXPECT_FALSE(hillhold::isNextLevel(INT_MIN, INT_MAX));
    World world;
    auto& gm = world.createObject("Profile").addComponent<GameManager>();
    gm.Money = INT_MAX - 1;
    gm.AddCoins(1000);
    EXPECT_EQ(gm.Money, INT_MAX);
}

}  // namespace
