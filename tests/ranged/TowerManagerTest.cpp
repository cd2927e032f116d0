/*
 * Exercises the tower building flow: choose a button, see the free build points, press one, pay,
 * and get a tower there. Most tests use a battle put together in code, where a template records
 * each tower it builds; the last one loads scene content and goes through the HUD instead. A
 * choice compares the price with the energy on display, and the press then pays as a share of the
 * energy bar, so tests set both values. A point's tag says whether it is free, and the manager's
 * lists remember towers and used points separately, which is why clearing one leaves the other.
 */
#include "ranged/TowerManager.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/Projectile.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "ranged/RangedFixture.hpp"
#include "ranged/Tower.hpp"
#include "ranged/TowerButton.hpp"
#include "units/GuardManager.hpp"
#include "units/fixtures/BattleFixture.hpp"

using namespace engine;
using hillhold::GameplayController;
using hillhold::TowerButton;
using hillhold::TowerManager;

namespace {

using Shown = std::array<bool, 5>;

// A battle with 150 energy units in storage and a full bar, a camera 10 units high, five
// hidden build points along y = 0 (x = -4, -2, 0, 2, 4), a tower manager whose own collider
// and sprite follow the pointer, a cancel button, and two tower buttons: an archer nest for 30
// and a red one for 200.
class TowerManagerTest : public battle_fixture::BattleTest {
  protected:
    TowerManagerTest() {
        hub->GameCompletedAS = hub->GameoverAS;
        hub->BuildPlayer = &clips.emplace_back("build", 0.1f);
        // These four values must agree: 100 percent at 1.5 units per percent is 150 units. A tower
        // for 30 therefore costs 30 / 1.5 = 20 percent of the bar.
        battle->Energy = 150;
        battle->EnergyFraction = 1.5f;
        battle->EnergyPercentage = 100;
        battle->DisplayEnergy = 150;

        GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        camera = &cam.addComponent<Camera>();

        GameObject& m = world.createObject("Towers");
        ranged_fixture::box(m, {0.5f, 0.5f}, true);
        m.addComponent<SpriteRenderer>().sprite = &ranged_fixture::dot();
        manager = &m.addComponent<TowerManager>();
        cancel = &world.createObject("CancelButton");
        cancel->setActive(false);
        manager->CancelButton = cancel;
        // Pointers to the manager's five separate fields, so the loop can fill them by index:
        // entry 0 is BuildPoint1, entry 4 is BuildPoint5.
        const std::array<Ref<GameObject>*, 5> fields = {
            &manager->BuildPoint1, &manager->BuildPoint2, &manager->BuildPoint3,
            &manager->BuildPoint4, &manager->BuildPoint5};
        for (int i = 0; i < 5; ++i) {
            GameObject& p = world.createObject("BuildPoint" + std::to_string(i + 1));
            p.setTag("Build Point");
            p.transform().setPosition({-4.0f + 2 * i, 0});
            ranged_fixture::box(p, {1, 1}, true);
            p.setActive(false);
            points[size_t(i)] = &p;
            *fields[size_t(i)] = &p;
        }
        archer = &towerButton("ArcherButton", 30);
        red = &towerButton("RedButton", 200);
        // Runs begin for everything made above. The sounds collected so far are then dropped, so a
        // test sees only those it causes.
        frames(1);
        plays();
    }

    // Both buttons build from the same template and differ only in price, so the result of a
    // choice depends on the price alone.
    TowerButton& towerButton(const std::string& name, float price) {
        auto& b = world.createObject(name).addComponent<TowerButton>();
        b.towerObject = &nest;
        b.towerPrice = price;
        return b;
    }

    // A tap: down and up in one frame at a world point.
    void tap(Vec2 at) {
        // Converted once, so that press and release share one position. Both are queued before the
        // step, which therefore handles them in the same frame.
        const Vec2 screen = camera->worldToScreen(at);
        world.system<Input>().queueDown(screen);
        world.system<Input>().queueUp(screen);
        frames(1);
    }
    // Points are numbered from 1 here and in tagOf, as in their object names, while the array
    // starts at 0; n must be 1 to 5.
    Vec2 pointAt(int n) const { return points[size_t(n - 1)]->transform().position().xy(); }
    // Reads each point's own active flag, locked points included.
    Shown shown() const {
        Shown s{};
        for (size_t i = 0; i < 5; ++i) s[i] = points[i]->activeSelf();
        return s;
    }
    std::string tagOf(int n) const { return points[size_t(n - 1)]->tag(); }

    // The last one first: the world's objects point at it until it is gone.
    std::vector<Ref<GameObject>> placed;  // every tower the template built, in order
    ranged_fixture::CodeTemplate nest{"ArcherNest",
                                      [this](World& w, Transform* parent) -> GameObject& {
                                          GameObject& go = w.createObject("ArcherNest", parent);
                                          // A Ref goes empty when its tower is destroyed but its
                                          // entry stays, so the size counts the towers ever built
                                          // until a test clears the list.
                                          placed.emplace_back(&go);
                                          return go;
                                      }};
    Camera* camera = nullptr;
    TowerManager* manager = nullptr;
    GameObject* cancel = nullptr;
    std::array<GameObject*, 5> points{};
    TowerButton* archer = nullptr;
    TowerButton* red = nullptr;
};

TEST_F(TowerManagerTest, TheCastleUpgradeUnlocksBuildPointsOneByOne) {
    // Level n shows n + 1 points, held between 1 and 5: -1 still shows one, and 9 shows no more
    // than 4 does.
    const struct {
        int level;
        Shown expected;
    } cases[] = {
        {-1, {true, false, false, false, false}}, {0, {true, false, false, false, false}},
        {1, {true, true, false, false, false}},   {2, {true, true, true, false, false}},
        {3, {true, true, true, true, false}},     {4, {true, true, true, true, true}},
        {9, {true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        profile->CastleBuildPoints = c.level;
        manager->selectedTower(archer);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_TRUE(cancel->activeSelf());
        // Ends the choice as a whole: the points, the cancel button and the remembered button all
        // go back to idle.
        manager->DisableDragSprite();
        EXPECT_EQ(shown(), Shown{});
        EXPECT_FALSE(cancel->activeSelf());
        EXPECT_EQ(manager->TowerButtonPressed, nullptr);
    }

    // Locked points are left as the scene has them, shown or not.
    profile->CastleBuildPoints = 2;
    // Level 2 unlocks points 1 to 3, so the fifth is locked and shown by hand. The red tower for
    // 200 is beyond the 150 units, so choosing it hides the first three and must not touch the
    // fifth.
    points[4]->setActive(true);
    manager->selectedTower(archer);
    manager->selectedTower(red);
    EXPECT_EQ(shown(), (Shown{false, false, false, false, true}));
}

TEST_F(TowerManagerTest, ATowerButtonShowsThePointsOnlyWhenItsPriceIsAffordable) {
    profile->CastleBuildPoints = 1;
    const struct {
        float price;
        float energy;
        bool affordable;
    } cases[] = {{150, 150, true}, {150.01f, 150, false}, {0, 0, true}, {30, 29.99f, false}};
    // The price may equal the energy: 150 of 150 and 0 of 0 are affordable, while a hundredth too
    // much is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        archer->towerPrice = c.price;
        battle->DisplayEnergy = c.energy;
        manager->selectedTower(archer);
        EXPECT_EQ(shown(), (Shown{c.affordable, c.affordable, false, false, false}));
        EXPECT_EQ(cancel->activeSelf(), c.affordable);
        EXPECT_EQ(manager->TowerButtonPressed, archer) << "remembered either way";
        // Brings everything back to hidden, so the next case cannot pass on what this one left
        // showing.
        manager->DisableDragSprite();
    }

    // An unaffordable choice after an affordable one hides what the first one showed.
    archer->towerPrice = 30;
    battle->DisplayEnergy = 150;
    manager->selectedTower(archer);
    manager->selectedTower(red);
    EXPECT_EQ(shown(), Shown{});
    EXPECT_FALSE(cancel->activeSelf());
    EXPECT_EQ(manager->TowerButtonPressed, red);

    // A button that names no tower counts as none.
    manager->selectedTower(static_cast<GameObject*>(nullptr));
    // The cast in the call above picks the overload that takes an object, since a bare nullptr
    // would not say which one is meant. The red button remembered just before must be forgotten.
    EXPECT_EQ(manager->TowerButtonPressed, nullptr);
    EXPECT_EQ(shown(), Shown{});
}

TEST_F(TowerManagerTest, PressingAFreePointPaysPlacesTheTowerThereAndTakesThePoint) {
    profile->CastleBuildPoints = 4;
    manager->selectedTower(archer);
    tap(pointAt(2));

    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->transform().position(), points[1]->transform().position());
    // Three records are kept for one press: the tower in TowerList, the point's collider in
    // BuildList, and the same collider as the latest buildTile.
    EXPECT_EQ(manager->TowerList, std::vector<Ref<GameObject>>{placed[0]});
    const Ref<Collider2D> site = points[1]->getComponent<Collider2D>();
    EXPECT_EQ(manager->BuildList, std::vector<Ref<Collider2D>>{site});
    EXPECT_EQ(manager->buildTile, site);
    // The changed tag is what takes the point out of later choices; the point object itself stays
    // in the world.
    EXPECT_EQ(tagOf(2), "Space Full");
    // 30 units of 150 are 20 percent.
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 80);
    // The display follows the bar: 80 percent at 1.5 units each is 120.
    EXPECT_FLOAT_EQ(battle->DisplayEnergy, 120);
    EXPECT_TRUE(battle->HasEnough);
    EXPECT_EQ(plays(), std::vector<std::string>{"build"});
    // Back to idle.
    EXPECT_EQ(shown(), Shown{});
    EXPECT_FALSE(cancel->activeSelf());
    EXPECT_EQ(manager->TowerButtonPressed, nullptr);

    // The next choice shows every free point but the taken one.
    manager->selectedTower(archer);
    // The 120 units left still cover the price of 30, so only the taken point is missing here.
    EXPECT_EQ(shown(), (Shown{true, false, true, true, true}));
    tap(pointAt(5));
    EXPECT_EQ(placed.size(), 2u);
    EXPECT_EQ(tagOf(5), "Space Full");
    EXPECT_EQ(manager->BuildList.size(), 2u);
}

TEST_F(TowerManagerTest, PressesAnywhereButOnAFreePointLeaveTheChoiceAsItIs) {
    profile->CastleBuildPoints = 1;
    // This area covers x from -2 to 2 and y from 2 to 4, so the press at (0, 3) lands on a
    // collider that is not a build point.
    GameObject& mat = world.createObject("Battlefield");
    mat.setTag("ShootMat");
    mat.transform().setPosition({0, 3});
    ranged_fixture::box(mat, {4, 2}, true);
    frames(1);
    manager->selectedTower(archer);
    const Shown before = shown();

    // Level 1 unlocks points 1 and 2 only, so point 3 is inactive when it is pressed.
    const Vec2 presses[] = {pointAt(3), {0, -3}, {0, 3}};  // a locked point, bare ground, the mat
    for (Vec2 at : presses) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        tap(at);
        EXPECT_TRUE(placed.empty());
        EXPECT_EQ(shown(), before);
        EXPECT_TRUE(cancel->activeSelf());
        EXPECT_EQ(manager->TowerButtonPressed, archer);
        // A press that finds no free point must not be charged either.
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, 100);
    }
    // The manager followed the pointer to the last press.
    EXPECT_EQ(manager->transform().position(), (Vec3{0, 3, 0}));
}

TEST_F(TowerManagerTest, AnUnpaidPressPlacesNothingAndAPaidOneOnTheSameSpotBuilds) {
    profile->CastleBuildPoints = 1;
    // The guard manager's cooldown also holds back payment for towers, so a press can be refused
    // with a full bar.
    GameObject& troops = world.createObject("Troops");
    auto& guards = troops.addComponent<hillhold::GuardManager>();
    frames(1);

    const struct {
        const char* why;
        bool cooldown;
        float energyLeft;  // percent, after a troop took the rest
        bool hasEnoughAfter;
    } cases[] = {
        // Refused during the troop cooldown: HasEnough keeps the last call's value.
        {"troop cooldown", true, 100, true},
        {"energy spent since the choice", false, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        battle->EnergyPercentage = 100;
        battle->DisplayEnergy = 150;
        battle->HasEnough = true;
        guards.cooldown = false;
        // Chosen with a full bar and no cooldown, so the choice itself succeeds. The lines below
        // then change the conditions, and it is the press that must notice.
        manager->selectedTower(archer);
        battle->EnergyPercentage = c.energyLeft;
        // Keeps the display in step with the bar: 10 percent is 15 units, less than the 30 the
        // tower costs.
        battle->DisplayEnergy = c.energyLeft * 1.5f;
        guards.cooldown = c.cooldown;

        tap(pointAt(2));
        EXPECT_TRUE(placed.empty());
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, c.energyLeft);
        // The cooldown refusal leaves the flag set above untouched, while the lack of energy
        // clears it.
        EXPECT_EQ(battle->HasEnough, c.hasEnoughAfter);
        EXPECT_EQ(tagOf(2), "Build Point");
        EXPECT_TRUE(manager->BuildList.empty());
        // The refused press keeps the button chosen and the point on show, so the player can press
        // again without choosing anew.
        EXPECT_EQ(manager->TowerButtonPressed, archer);
        EXPECT_TRUE(points[1]->activeSelf());
        EXPECT_TRUE(plays().empty());

        // Paid now, on the very spot: the manager's own collider and sprite, which moved
        // there with the first press, do not cover the point.
        guards.cooldown = false;
        battle->EnergyPercentage = 100;
        frames(2);
        tap(pointAt(2));
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(tagOf(2), "Space Full");
        EXPECT_FLOAT_EQ(battle->EnergyPercentage, 80);

        // Both calls are needed before the next case: the first removes the tower, the second
        // gives the point its free tag back. The test's own list and the collected sounds are
        // emptied for the same reason.
        manager->DestroyAllTowers();
        manager->RenameTagsBuildSites();
        placed.clear();
        plays();
    }
}

TEST_F(TowerManagerTest, APressOnAPointWithNothingChosenPlacesNothing) {
    // Points are normally shown by a choice, so this one is switched on by hand to be pressable
    // without one.
    points[0]->setActive(true);  // as the scene has it at the start
    frames(1);
    tap(pointAt(1));
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(tagOf(1), "Build Point");
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 100);
    EXPECT_TRUE(manager->BuildList.empty());

    // Nor does a chosen button without a tower, and it pays nothing.
    archer->towerObject = nullptr;
    manager->selectedTower(archer);
    tap(pointAt(1));
    EXPECT_TRUE(manager->TowerList.empty());
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 100);
}

// Starts with towers on points 1 and 2, which are all that level 1 unlocks, so a test can tell
// clearing the towers from freeing the points.
class TowerManagerClearTest : public TowerManagerTest {
  protected:
    TowerManagerClearTest() {
        profile->CastleBuildPoints = 1;
        for (int n : {1, 2}) {
            // Has to be repeated for each tower, since a successful placement ends the choice.
            manager->selectedTower(archer);
            tap(pointAt(n));
        }
        EXPECT_EQ(placed.size(), 2u);
    }
};

TEST_F(TowerManagerClearTest, DestroyingTheTowersLeavesTheirPointsTaken) {
    manager->DestroyAllTowers();
    // The removal is checked only after a step, when the Refs to both towers have gone empty.
    frames(1);
    EXPECT_FALSE(placed[0]);
    EXPECT_FALSE(placed[1]);
    EXPECT_TRUE(manager->TowerList.empty());
    EXPECT_EQ(tagOf(1), "Space Full");
    EXPECT_EQ(tagOf(2), "Space Full");
    manager->selectedTower(archer);
    // Nothing is offered although the choice is affordable: both unlocked points still carry the
    // taken tag and the rest are locked.
    EXPECT_EQ(shown(), Shown{});
}

TEST_F(TowerManagerClearTest, FreeingThePointsLeavesTheTowers) {
    // The counterpart of DestroyAllTowers: it empties BuildList and resets the tags but leaves
    // TowerList and the towers alone.
    manager->RenameTagsBuildSites();
    frames(1);
    EXPECT_TRUE(placed[0]);
    EXPECT_TRUE(placed[1]);
    EXPECT_EQ(manager->TowerList.size(), 2u);
    EXPECT_TRUE(manager->BuildList.empty());
    EXPECT_EQ(tagOf(1), "Build Point");
    manager->selectedTower(archer);
    // Both points are on offer again even though a tower still stands on each, because the choice
    // goes by the tag and not by what is there.
    EXPECT_EQ(shown(), (Shown{true, true, false, false, false}));
}

// The fixture content: a tower button on the HUD, five build points and the archer nest and
// its arrow as templates.
class TowerBuildingSceneTest : public ::testing::Test {
  protected:
    // The setup uses ASSERT_NE, which leaves the function with a plain return on failure and so
    // cannot be used in a constructor.
    void SetUp() override {
        // Without the variable the fixture path is taken from the current directory, so the test
        // then has to be run from the source root.
        const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
        content.load(std::string(root ? root : ".") + "/tests/fixtures/towers");
        scenes.setContent(content);
        // Stored before the scene is loaded, so its objects find these values when they start.
        // Level 1 unlocks two points, and 150 units pay for the nest.
        world.system<SettingsStore>().setInt("CastleBuildPoints", 1);
        world.system<SettingsStore>().setInt("Energy", 150);
        scenes.loadScene(2);
        frames(1);
        camera = Camera::main(world);
        ASSERT_NE(camera, nullptr);
        manager = world.findFirst<TowerManager>();
        ASSERT_NE(manager, nullptr);
    }
    // Takes pixels for HUD buttons, which do not move with the camera; tap below converts world
    // points for the battlefield.
    void tapScreen(Vec2 screen) {
        world.system<Input>().queueDown(screen);
        world.system<Input>().queueUp(screen);
        frames(1);
    }
    void tap(Vec2 at) { tapScreen(camera->worldToScreen(at)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(0.02);
    }
    // The path must name an existing object, as the result of the search is not checked.
    bool active(const char* path) const { return world.find(path)->activeSelf(); }

    ContentLibrary content;
    World world;
    // Initialised from world, so it must stay declared below it. The content stands above the
    // world and so outlives the objects made from it.
    SceneManager& scenes = world.system<SceneManager>();
    Camera* camera = nullptr;
    TowerManager* manager = nullptr;
};

TEST_F(TowerBuildingSceneTest, TheHudButtonChoosesTheNestThatThenShootsWhatComesNear) {
    const Vec2 archerButton{160, 990};  // screen pixels
    const Vec2 cancelButton{400, 990};
    tapScreen(archerButton);
    EXPECT_EQ(manager->TowerButtonPressed.get(),
              world.find("HUD/ArcherButton")->getComponent<TowerButton>());
    EXPECT_TRUE(active("BuildPoints/Point1"));
    EXPECT_TRUE(active("BuildPoints/Point2"));
    EXPECT_FALSE(active("BuildPoints/Point3"));
    // Cancelling must undo the whole choice before the button is used a second time.
    tapScreen(cancelButton);
    EXPECT_EQ(manager->TowerButtonPressed, nullptr);
    EXPECT_FALSE(active("BuildPoints/Point1"));
    EXPECT_FALSE(active("HUD/CancelButton"));

    tapScreen(archerButton);
    // The second build point lies at (-2, 0), and level 1 has unlocked it.
    tap({-2, 0});
    auto towers = world.findAll<hillhold::Tower>();
    ASSERT_EQ(towers.size(), 1u);
    hillhold::Tower& nest = *towers[0];
    EXPECT_EQ(nest.transform().position().xy(), (Vec2{-2, 0}));
    EXPECT_FLOAT_EQ(nest.AttackRadius, 6);
    // The nest costs 30 of the 150 units stored before loading.
    EXPECT_FLOAT_EQ(GameplayController::instance->DisplayEnergy, 120);

    // The goblin appears 4 units from the nest, inside its radius of 6, so it can be targeted
    // without walking first.
    auto& goblin = *world.instantiate(*content.findTemplate("Goblin"), {2, 0})
                        .getComponent<hillhold::EnemyController>();
    // Forty frames are 0.8 seconds: enough for the nest to aim and for one arrow to fly, hit and
    // be removed, but not for a second hit.
    frames(40);
    EXPECT_EQ(nest.targetEnemy.get(), &goblin);
    EXPECT_EQ(goblin.healthPoints, 50 - 4) << "one arrow at archer level 0";
    EXPECT_EQ(world.findAll<hillhold::Projectile>().size(), 0u) << "the arrow went on the hit";
}

}  // namespace
