/*
 * Runs the HUD's button hub on a test scene and, in the last test, on a bare world. Bought levels
 * and spell slots are set on the profile first; then a frame runs in which the hub swaps locks for
 * buttons, shows the spell buttons of the two slots and closes both panels. The values must be in
 * place before that frame, since the tests expect the result right after it. Presses are checked
 * by which panel is open and which click sounds were played.
 */
#include "hud/ButtonController.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fixtures/hud/HudScene.hpp"
#include "platform/ui/Text.hpp"

using hillhold::ButtonController;
using hillhold::GameManager;

namespace {

using Sounds = std::vector<std::string>;

const std::string kTowers = "HUD/TowerButtonHolder";
const std::string kTroops = "HUD/TroopButtonHolder";

class ButtonControllerTest : public hudtest::HudScene {
  protected:
    // Loads the HUD with every purchase level and both slots at 0 (the fire wall counts as
    // bought, so the profile equips nothing of its own).
    ButtonControllerTest() {
        load(hudtest::kHudScene);
        profile().FireSpell = 1;
    }
    ButtonController& controller() {
        return *object("HUD/ButtonHub").getComponent<ButtonController>();
    }
};

// level points to a member of GameManager, so one loop can set and check all six purchases:
// profile().*l.level is the field that opens this lock.
struct Lock {
    int GameManager::*level;
    std::string lock;
    std::string button;
};
const std::vector<Lock> kLocks = {
    {&GameManager::Crossbow, kTowers + "/CrossBowLock", kTowers + "/CrossBowButton"},
    {&GameManager::Longbow, kTowers + "/LongBowLock", kTowers + "/LongBowButton"},
    {&GameManager::Red, kTowers + "/RedLock", kTowers + "/RedButton"},
    {&GameManager::Level2Troop, kTroops + "/Troop2Lock", kTroops + "/Troop2Button"},
    {&GameManager::Level3Troop, kTroops + "/Troop3Lock", kTroops + "/Troop3Button"},
    {&GameManager::Level4Troop, kTroops + "/Troop4Lock", kTroops + "/Troop4Button"},
};

TEST_F(ButtonControllerTest, ABoughtLevelSwapsItsLockForItsButtonAndEveryOtherLockStays) {
    struct Case {
        int row;  // of kLocks; -1: none raised
        int level;
    };
    // The rows cover no purchase, each of the six on its own, levels above 1, which unlock just as
    // 1 does, and -1, which leaves the lock in place.
    for (Case c : {Case{-1, 0}, Case{0, 1}, Case{1, 1}, Case{2, 4}, Case{3, 1}, Case{4, 2},
                   Case{5, 1}, Case{0, -1}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " level " << c.level);
        load(hudtest::kHudScene);
        for (const Lock& l : kLocks) profile().*l.level = 0;
        if (c.row >= 0) profile().*kLocks[static_cast<size_t>(c.row)].level = c.level;
        frames(1);
        for (size_t i = 0; i < kLocks.size(); ++i) {
            // Only the raised row may open, and only above 0: for row 2 at level 4, index 2 gives
            // true and the other five give false.
            const bool unlocked = static_cast<int>(i) == c.row && c.level > 0;
            EXPECT_EQ(shown(kLocks[i].lock), !unlocked) << kLocks[i].lock;
            EXPECT_EQ(shown(kLocks[i].button), unlocked) << kLocks[i].button;
        }
        // The archer tower and the first troop have no lock.
        EXPECT_TRUE(shown(kTowers + "/ArcherButton"));
        EXPECT_TRUE(shown(kTroops + "/Troop1Button"));
    }
}

TEST_F(ButtonControllerTest, EachSlotShowsOnlyTheButtonOfItsSpell) {
    struct Case {
        int slot1, slot2;
        std::set<std::string> shown;
    };
    // Slot values 1 to 5 mean fire, time, troop boost, stone wall and energy; 0, 6 and -1 show
    // nothing. Slots 2 and 3 therefore show S1Time and S2TroopBoost, and the same spell may sit in
    // both slots.
    const std::vector<Case> cases = {
        {0, 0, {}},
        {1, 1, {"S1Fire", "S2Fire"}},
        {2, 3, {"S1Time", "S2TroopBoost"}},
        {4, 5, {"S1StoneWall", "S2Energy"}},
        {5, 2, {"S1Energy", "S2Time"}},
        {3, 0, {"S1TroopBoost"}},
        {6, -1, {}},
    };
    const std::vector<std::string> all = {"S1Fire",      "S1Time",  "S1TroopBoost", "S1StoneWall",
                                          "S1Energy",    "S2Fire",  "S2Time",       "S2TroopBoost",
                                          "S2StoneWall", "S2Energy"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slots " << c.slot1 << ", " << c.slot2);
        load(hudtest::kHudScene);  // the scene shows all ten
        profile().Slot1 = c.slot1;
        profile().Slot2 = c.slot2;
        frames(1);
        for (const std::string& name : all)
            EXPECT_EQ(shown("HUD/Spells/" + name), c.shown.count(name) == 1) << name;
    }
}

// Watches the panels at the end of each frame's ticks.
class PanelProbe : public engine::Component {
  public:
    void lateTick() override {
        // find still returns a closed panel, so the lookup holds in the frames after closing.
        towers.push_back(world().find(kTowers)->activeSelf());
        troops.push_back(world().find(kTroops)->activeSelf());
    }
    std::vector<bool> towers, troops;
};

// The panels have to be open at begin for the label test below, which expects labels inside both
// to be collected.
TEST_F(ButtonControllerTest, BothPanelsAreOpenThroughTheFirstFrameAndClosedFromTheSecond) {
    ASSERT_TRUE(shown(kTowers));  // the scene leaves the tower panel open
    auto& probe = world.createObject("Probe").addComponent<PanelProbe>();
    frames(3);
    EXPECT_EQ(probe.towers, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(probe.troops, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(shown(kTowers));
    EXPECT_FALSE(shown(kTroops));
}

TEST_F(ButtonControllerTest, EveryLabelActiveAtBeginStopsCatchingPressesPanelsIncluded) {
    // Set before the first frame, so that the crossbow and S1Fire buttons are active when the
    // labels are collected. The longbow button and S2Time stay hidden and serve as the opposite
    // case.
    profile().Crossbow = 1;
    profile().Slot1 = 1;
    frames(1);
    auto receives = [&](const std::string& path) {
        return object(path).getComponent<engine::Text>()->raycastTarget;
    };
    const std::vector<std::string> collected = {
        "HUD/TowerPanelButton/Label",      kTowers + "/ArcherButton/Label",
        kTowers + "/CrossBowButton/Label", kTowers + "/CloseButton/Label",
        kTroops + "/Troop1Button/Label",   kTroops + "/CloseButton/Label",
        "HUD/Spells/S1Fire/Label",
    };
    std::set<const engine::Text*> held;
    for (const auto& t : controller().Text) held.insert(t.get());
    for (const std::string& path : collected) {
        EXPECT_FALSE(receives(path)) << path;
        EXPECT_EQ(held.count(object(path).getComponent<engine::Text>()), 1u) << path;
    }
    // Hidden at begin: the help page, a locked button, a spell that is not equipped.
    for (const std::string& path :
         {std::string("HUD/HelpPage/Label"), kTowers + "/LongBowButton/Label",
          std::string("HUD/Spells/S2Time/Label")})
        EXPECT_TRUE(receives(path)) << path;
}

TEST_F(ButtonControllerTest, PanelButtonsSwitchPanelsAndTheCloseButtonClosesAtTheFrameEnd) {
    frames(2);
    // Reading the list also empties it, so this drops the sounds of the first frames and each
    // later check sees only new ones.
    sounds();
    press("HUD/TowerPanelButton");
    EXPECT_TRUE(shown(kTowers));
    EXPECT_FALSE(shown(kTroops));
    EXPECT_EQ(sounds(), Sounds{"click"});

    press("HUD/TroopPanelButton");
    EXPECT_FALSE(shown(kTowers));
    EXPECT_TRUE(shown(kTroops));
    EXPECT_EQ(sounds(), Sounds{"click"});

    // Each of the two presses clicks once straight away. The close button clicks a second time in
    // the frame run below, which is also when the panel closes.
    press("HUD/TowerPanelButton");
    press(kTowers + "/CloseButton");
    EXPECT_TRUE(shown(kTowers)) << "closes only at the end of the frame";
    EXPECT_EQ(sounds(), (Sounds{"click", "click"}));
    frames(1);
    EXPECT_FALSE(shown(kTowers));
    EXPECT_FALSE(shown(kTroops));
    EXPECT_EQ(sounds(), Sounds{"click"}) << "the second click of the close button";
}

// No profile exists here, so nothing counts as bought or equipped: spell buttons go and locks
// stay. Fields not set below stay empty, and the step must get through them.
TEST(ButtonControllerWithoutProfile, HidesEverySpellButtonAndLeavesTheLocks) {
    engine::World world;
    world.makeCurrent();
    auto& b = world.createObject("Hub").addComponent<ButtonController>();
    auto make = [&](const char* name, bool active) {
        engine::GameObject& go = world.createObject(name);
        go.setActive(active);
        return engine::Ref<engine::GameObject>(&go);
    };
    b.TowerButtonHolder = make("Towers", true);
    b.CrossBowLock = make("Lock", true);
    b.CrossBowButton = make("Button", false);
    b.S1Fire = make("S1Fire", true);
    b.S2Energy = make("S2Energy", true);
    // One step is enough, because the panel closes after the late ticks of the first frame, where
    // PanelProbe still sees it open.
    world.step(0.02);
    EXPECT_TRUE(b.CrossBowLock->activeSelf());
    EXPECT_FALSE(b.CrossBowButton->activeSelf());
    EXPECT_FALSE(b.S1Fire->activeSelf());
    EXPECT_FALSE(b.S2Energy->activeSelf());
    EXPECT_FALSE(b.TowerButtonHolder->activeSelf());
}

}  // namespace
