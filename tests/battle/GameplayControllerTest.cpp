/*
 * Checks the battle controller from its begin to the end of a mission: the figures it derives, the
 * HUD objects it finds, the wave timer, victory, the unit lists, stance, pause and leaving. Most
 * tests change the controller's fields first and then call start(), because begin computes totals
 * and bars from what it finds at that moment. Later steps are driven by running game time, since
 * panels, timers and the removal of objects take effect in later frames. The last groups load a
 * real scene through the scene manager and look at the fields registered for content.
 */
#include "battle/GameplayController.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/GameplayStats.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "units/EnemyController.hpp"
#include "units/GuardController.hpp"

using namespace battletest;
using hillhold::EnemyController;
using hillhold::GameplayStats;
using hillhold::GuardController;

namespace {

class GameplayControllerTest : public BattleScene {};

TEST_F(GameplayControllerTest, BeginSetsUpTheMissionFromItsNumbers) {
    // The total is the three waves plus one for the boss: 5 + 6 + 7 + 1 = 19. The timer covers
    // three periods and 10 s more: 3 * 25 + 10 = 85.
    battle->AddEnemiesWave1 = 5;
    battle->AddEnemiesWave2 = 6;
    battle->AddEnemiesWave3 = 7;
    battle->BossRound = true;
    battle->waitingTimeBetweenWaves = 25;
    battle->moneyFound = 0;
    battle->Energy = 150;
    start();

    EXPECT_EQ(battle->TotalEnemies, 19);
    EXPECT_FLOAT_EQ(battle->WaveLengthTime, 85);
    EXPECT_FLOAT_EQ(battle->DisplayEnergy, 150);
    EXPECT_FLOAT_EQ(battle->EnergyFraction, 1.5f);
    EXPECT_FLOAT_EQ(battle->EnergyPercentage, 100);
    EXPECT_EQ(energyText->text, "150");
    EXPECT_EQ(coinText->text, "0");
    EXPECT_FALSE(active(battle->BackToMenuButton));
    EXPECT_TRUE(battle->isInvoking("AddEnergy"));
    EXPECT_TRUE(battle->isInvoking("AddEnemies"));
    EXPECT_EQ(battle->playerLife, lifeBar);
    EXPECT_EQ(battle->WaveLength, waveBar);
    EXPECT_EQ(battle->EnergyBar, energyBar);
    EXPECT_EQ(battle->PercentageText, energyText);
}

TEST_F(GameplayControllerTest, InitTakesTheEnergyStorageFromTheProfile) {
    profile->Energy = 250;
    // No start or step follows, so the storage is already read when the component is added. That
    // is why other tests can overwrite Energy before start() and have begin use their value.
    GameplayController& second = world.createObject("Second").addComponent<GameplayController>();
    EXPECT_FLOAT_EQ(second.Energy, 250);
}

TEST(GameplayControllerHud, BarsAreFoundByNameAmongActiveObjectsOnly) {
    World w;
    // An inactive namesake earlier in the scene is passed over for the shown one.
    GameObject& old = w.createObject("Old HUD");
    w.createObject("Life Full", &old.transform()).addComponent<Image>();
    // Switching off the parent is enough: the bar below it keeps its own active flag but no longer
    // counts as active in the scene.
    old.setActive(false);
    GameObject& hud = w.createObject("HUD");
    GameObject& bars = w.createObject("Bars", &hud.transform());
    Image& life = w.createObject("Life Full", &bars.transform()).addComponent<Image>();
    Text& number = w.createObject("PercentageText", &hud.transform()).addComponent<Text>();
    GameplayController& g = w.createObject("Battle").addComponent<GameplayController>();
    // A controller made in code has no scene to give it a period, and one of 10 s or less counts
    // as a content problem.
    g.waitingTimeBetweenWaves = 30;
    w.step(0.02);
    EXPECT_EQ(g.playerLife, &life);
    EXPECT_EQ(g.PercentageText, &number);
    EXPECT_EQ(g.EnergyBar, nullptr) << "no such object: no bar";
}

TEST(GameplayControllerHardMode, RaisesTheWinBonusByTwoTenths) {
    struct Case {
        int bonus, hardMode, expected;
    };
    // The bonus is raised by twice its whole tenth: 155 / 10 is 15 in integers, so it gains 30 and
    // becomes 185, not 186, and 9 gains nothing. Hard mode counts only when it is exactly 1; a 2
    // changes nothing.
    for (Case c : {Case{100, 1, 120}, Case{100, 0, 100}, Case{155, 1, 185}, Case{9, 1, 9},
                   Case{100, 2, 100}}) {
        World w;
        // The profile is in the world before the controller, so that the hard mode setting is
        // there when begin looks for it.
        GameManager& gm = w.createObject("Profile").addComponent<GameManager>();
        gm.HardMode = c.hardMode;
        GameplayController& g = w.createObject("Battle").addComponent<GameplayController>();
        g.WinBouns = c.bonus;
        g.waitingTimeBetweenWaves = 30;
        w.step(0.02);
        EXPECT_EQ(g.WinBouns, c.expected) << c.bonus << " hard mode " << c.hardMode;
    }
}

TEST_F(GameplayControllerTest, OnlyButtonsCatchTouchesAfterBegin) {
    GameObject& hud = *world.find("HUD");
    GameObject& withOwnImage = world.createObject("Pause", &hud.transform());
    Image& ownImage = withOwnImage.addComponent<Image>();
    // Turned off beforehand, so the check below proves that begin switches a button's image on and
    // does not merely spare it.
    ownImage.raycastTarget = false;
    withOwnImage.addComponent<Button>();
    GameObject& withTarget = world.createObject("Buy", &hud.transform());
    Image& face = world.createObject("Face", &withTarget.transform()).addComponent<Image>();
    // This button has no image of its own and is touched through its target graphic on a child, so
    // begin has to follow that reference as well.
    withTarget.addComponent<Button>().targetGraphic = &face;
    Text& label = *coinText;
    start();
    EXPECT_FALSE(lifeBar->raycastTarget);
    EXPECT_FALSE(energyBar->raycastTarget);
    EXPECT_TRUE(ownImage.raycastTarget);
    EXPECT_TRUE(face.raycastTarget);
    EXPECT_TRUE(label.raycastTarget) << "labels are left as they are";
}

TEST_F(GameplayControllerTest, WaveTimerBarShowsTheTimeLeftBeforeEachFrameAndStopsAtZero) {
    battle->waitingTimeBetweenWaves = 30;  // a 100 s timer
    start();
    EXPECT_FLOAT_EQ(waveBar->fillAmount(), 1);
    // The first tick already ran inside start(), hence one frame less here. After 50 of the 100 s
    // the counter stands at 0.5, while the bar was drawn one tick earlier and shows 0.5 + kDt /
    // 100.
    run(50 - kDt);  // 50 s of ticks, the first one in the frame of begin
    // The bar shows the value before this frame's decrement: one frame behind.
    EXPECT_NEAR(waveBar->fillAmount(), 0.5 + kDt / 100, 2e-4);
    EXPECT_NEAR(battle->WaveProgressCounter(), 0.5, 2e-4);
    world.time().timeScale = 0;
    run(20);
    EXPECT_NEAR(battle->WaveProgressCounter(), 0.5, 2e-4) << "a paused game stops the timer";
    world.time().timeScale = 1;
    // About 50 s are left, so 60 s run past the end and would turn the value negative if it were
    // not held at 0.
    run(60);
    EXPECT_EQ(battle->WaveProgressCounter(), 0);
    EXPECT_EQ(waveBar->fillAmount(), 0);
}

TEST_F(GameplayControllerTest, TheLastKillStartsTheVictoryOnceAndNoOtherDoes) {
    battle->AddEnemiesWave1 = 5;
    battle->AddEnemiesWave2 = 6;
    battle->AddEnemiesWave3 = 7;
    battle->BossRound = true;
    start();
    sounds();
    auto kill = [&] {
        // Mirrors what a dying enemy has to do: raise the count first, then ask for the check. The
        // victory starts when the count equals the total, so a check made before the raise would
        // miss it.
        battle->TotalKilled += 1;
        battle->CheckIfGameIsOver();
    };
    for (int i = 0; i < 18; ++i) kill();
    // Longer than the 3 s the panel takes, so a victory wrongly started by the 18th kill would
    // show here.
    run(4);
    EXPECT_FALSE(active(battle->WinPanel));
    kill();  // the 19th
    run(2.9);
    EXPECT_FALSE(active(battle->WinPanel)) << "the panel waits 3 s";
    run(0.2);
    EXPECT_TRUE(active(battle->WinPanel));
    kill();  // beyond the total: equality only
    run(4);
    int completed = 0;
    // Other sounds may play in these seconds, so only this one is counted; a second victory would
    // make it two.
    for (const std::string& s : sounds()) completed += s == "completed";
    EXPECT_EQ(completed, 1);
}

TEST_F(GameplayControllerTest, CountsAtTheTopOfTheIntRangeStopThereAndAreNotWrapped) {
    battle->AddEnemiesWave1 = INT_MAX;
    battle->AddEnemiesWave2 = INT_MAX;
    battle->AddEnemiesWave3 = 1;
    battle->BossRound = true;
    battle->CurrentLevel = 7;
    profile->LevelCompleted = INT_MAX;
    profile->TotalDefeated = INT_MAX;
    start();
    EXPECT_EQ(battle->TotalEnemies, INT_MAX);
    // The total stopped at INT_MAX, so a kill count of the same value meets the equality check and
    // the victory runs.
    battle->TotalKilled = INT_MAX;
    battle->CheckIfGameIsOver();
    run(3.1);
    EXPECT_TRUE(active(battle->WinPanel));
    // The next mission is found from LevelCompleted + 1, which does not fit an int here. A wrapped
    // sum must not make mission 7 look like the next one and overwrite the progress.
    EXPECT_EQ(profile->LevelCompleted, INT_MAX) << "mission 7 is not the one after the last";

    // A growth per wave beyond what any enemy list holds is refused, not wrapped into range.
    battle->NumberOfEnemies = 1;
    battle->enemiesToAddEachWave = INT_MAX;
    // One template is enough for wave 1, so wave 2 is the first to fail. It needs 1 + INT_MAX =
    // 2147483648, a number that an int cannot hold, so the message shows that the sum is made in a
    // wider type.
    battle->enemies.resize(1);
    EXPECT_NE(battle->contentProblem().find("wave 2 draws from 2147483648 templates"),
              std::string::npos)
        << battle->contentProblem();
}

TEST_F(GameplayControllerTest, LifeAndEnergyBarsTakePercentages) {
    start();
    battle->PlayerLifeCounter(71);
    battle->EnergyCounter(35);
    battle->waveCounter(10);
    EXPECT_FLOAT_EQ(lifeBar->fillAmount(), 0.71f);
    EXPECT_FLOAT_EQ(energyBar->fillAmount(), 0.35f);
    EXPECT_FLOAT_EQ(waveBar->fillAmount(), 0.1f);
}

// Units found by path in the registries; inactive, so that their own begin stays out of it.
class RegistryTest : public GameplayControllerTest {
  protected:
    template <class T>
    T& unit(const std::string& name) {
        GameObject& go = world.createObject(name);
        go.setActive(false);
        return go.addComponent<T>();
    }
};

TEST_F(RegistryTest, RemovingTakesOutTheFirstEntryOnlyAndUnregisteringDestroysTheUnit) {
    auto& a = unit<EnemyController>("A");
    auto& b = unit<EnemyController>("B");
    battle->RegisterEnemy(&a);
    battle->RegisterEnemy(&b);
    battle->RegisterEnemy(&a);
    // The list holds A, B, A, and removing A takes the one in front, which leaves B, A in their
    // old order. Duplicates are allowed, and the unit itself stays alive.
    battle->RemoveFromList(&a);
    ASSERT_EQ(battle->EnemyList.size(), 2u);
    EXPECT_EQ(battle->EnemyList[0], &b);
    EXPECT_EQ(battle->EnemyList[1], &a);

    battle->UnRegisterEnemy(&b);
    EXPECT_EQ(battle->EnemyList.size(), 1u);
    // Destroyed objects leave the world during a step, so looking for B before it would prove
    // nothing.
    world.step(kDt);
    EXPECT_EQ(world.find("B"), nullptr);
    EXPECT_NE(world.find("A"), nullptr);

    auto& g1 = unit<GuardController>("G1");
    auto& g2 = unit<GuardController>("G2");
    battle->RegisterGuard(&g1);
    battle->RegisterGuard(&g2);
    battle->RemoveGuardFromList(&g2);
    battle->RemoveGuardFromList(&g2);  // not listed any more: nothing happens
    ASSERT_EQ(battle->GuardList.size(), 1u);
    battle->RegisterGuard(&g2);
    battle->UnRegisterGuard(&g1);
    world.step(kDt);
    ASSERT_EQ(battle->GuardList.size(), 1u);
    EXPECT_EQ(battle->GuardList[0], &g2);
    EXPECT_EQ(world.find("G1"), nullptr);
}

TEST_F(RegistryTest, AStaleEntryIsNotRemovedInPlaceOfTheUnitAsked) {
    auto& gone = unit<EnemyController>("Gone");
    auto& kept = unit<EnemyController>("Kept");
    const Ref<EnemyController> stale = &gone;
    battle->RegisterEnemy(stale);
    battle->RegisterEnemy(&kept);
    world.destroy(gone.gameObject());
    world.step(kDt);
    // Both this reference and the first list entry now read as null. A plain comparison would find
    // them equal and drop an entry, so a null request has to end before the search.
    battle->RemoveFromList(stale);  // a reference to a destroyed unit is none: nothing to do
    EXPECT_EQ(battle->EnemyList.size(), 2u);
    battle->RemoveFromList(&kept);
    ASSERT_EQ(battle->EnemyList.size(), 1u);
    // What remains is the dead entry: nothing purges the list when a unit is destroyed, so code
    // that walks it has to expect null.
    EXPECT_EQ(battle->EnemyList[0], nullptr);
}

TEST_F(GameplayControllerTest, StanceSwitchesWithinTenSecondsStartOneRetreat) {
    start();
    sounds();
    struct Step {
        bool attack, canAttack, attackButtonShown, defendButtonShown;
        const char* sound;
    };
    // A press flips the stance. Going to defend clears CanAttack and starts a 10 s timer unless
    // one is running; going to attack sets it again at once. The fourth press comes 2 s after the
    // second, so the first timer still runs and CanAttack stays true.
    const std::vector<Step> expected = {
        {true, true, false, true, "attack"},
        {false, false, true, false, "defend"},  // the retreat starts
        {true, true, false, true, "attack"},
        {false, true, true, false, "defend"},  // the timer still runs: no second retreat
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        battle->attackButton();
        const Step& e = expected[i];
        EXPECT_EQ(battle->Attack, e.attack) << "press " << i + 1;
        EXPECT_EQ(battle->CanAttack, e.canAttack) << "press " << i + 1;
        EXPECT_EQ(active(battle->AttackButton), e.attackButtonShown) << "press " << i + 1;
        EXPECT_EQ(active(battle->DefendButton), e.defendButtonShown) << "press " << i + 1;
        EXPECT_EQ(sounds(), std::vector<std::string>{e.sound}) << "press " << i + 1;
        run(1);
    }
    battle->CanAttack = false;  // as a troop would leave it
    // The retreat began with the second press and the loop ran 3 s after it, so 7.1 s more pass
    // the 10 s mark. The end of the timer sets CanAttack again.
    run(7.1);                   // 10 s after the retreat started
    EXPECT_TRUE(battle->CanAttack);
    battle->attackButton();
    battle->attackButton();  // defend again: the timer has ended, so a new retreat starts
    EXPECT_FALSE(battle->CanAttack);
}

TEST_F(GameplayControllerTest, PauseFreezesGameTimeUntilUnpaused) {
    start();
    sounds();
    battle->Pause();
    EXPECT_TRUE(active(battle->PauseMenu));
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    const double before = world.time().time;
    // Frames still run, but at a time scale of 0 they add nothing to game time, so the two
    // readings match exactly.
    run(1);
    EXPECT_EQ(world.time().time, before);
    battle->unpause();
    EXPECT_FALSE(active(battle->PauseMenu));
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
}

TEST_F(GameplayControllerTest, TheFirstControllerKeepsTheInstance) {
    EXPECT_EQ(GameplayController::instance, battle);
    GameplayController& second = world.createObject("Second").addComponent<GameplayController>();
    EXPECT_EQ(GameplayController::instance, battle);
    world.destroy(*object);
    // The first controller has to be really gone before makeInstance is called, because a living
    // instance is not replaced.
    world.step(kDt);
    second.makeInstance();
    EXPECT_EQ(GameplayController::instance, &second);
}

TEST_F(GameplayControllerTest, StatsWriteBothCountersAtBeginAndOnRequest) {
    GameObject& go = world.createObject("Stats");
    GameplayStats& stats = go.addComponent<GameplayStats>();
    Text& troops = world.createObject("Troops", &go.transform()).addComponent<Text>();
    Text& enemies = world.createObject("Enemies", &go.transform()).addComponent<Text>();
    stats.TroopsText = &troops;
    stats.EnemyText = &enemies;
    stats.TroopsNumber = 3;
    start();
    EXPECT_EQ(troops.text, "3");
    EXPECT_EQ(enemies.text, "0");
    // Changing a number does not touch the text; it shows after UpdateText, which writes both
    // counters.
    stats.EnemyNumber = 12;
    stats.UpdateText();
    EXPECT_EQ(enemies.text, "12");
    EXPECT_EQ(hillhold::Singleton<GameplayStats>::Instance(), &stats);
}

// Through the fixture mission: restarting and leaving load real scenes.
class GameplayControllerSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content.load(battleContent());
        scenes.setContent(content);
        // Saved values go into the store before the scene loads, because the profile in that scene
        // reads them from there. The step afterwards lets the load take place and the objects
        // begin.
        store.setInt("Energy", 150);
        store.setInt("Money", 40);
        scenes.loadScene(2);
        world.step(0.02);
    }
    // Looks the controller up afresh on each call, since a restart replaces it and a kept
    // reference would point to the old one.
    GameplayController& battle() { return *GameplayController::instance; }

    // Members are destroyed in reverse order, so the content outlives the world that uses it. The
    // two references below reach into the world and therefore have to come after it.
    ContentLibrary content;
    World world;
    SettingsStore& store = world.system<SettingsStore>();
    SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(GameplayControllerSceneTest, RestartRunsTheMissionAgainAtNormalSpeed) {
    GameplayController* first = &battle();
    battle().LostGame();
    // Two seconds in frames, long enough for the defeat to play out and stop the time. Stepping
    // goes on working at a time scale of 0, which the restart relies on to load the scene.
    for (int i = 0; i < 100; ++i) world.step(0.02);
    ASSERT_EQ(world.time().timeScale, 0) << "the defeat froze the game";
    battle().RestartMission();
    world.step(0.02);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(scenes.activeScene(), 2);
    ASSERT_TRUE(GameplayController::instance);
    EXPECT_NE(GameplayController::instance.get(), first);
}

TEST_F(GameplayControllerSceneTest, BackToMenuFromThePauseMenuPaysNothingAndSaves) {
    battle().Pause();
    // Differs from the 40 in the store, so 55 found there later proves that leaving saved it, and
    // a win bonus paid by mistake would show as a larger sum.
    GameManager::instance->Money = 55;  // changed in memory, not yet saved
    battle().BackToMenu();
    world.step(0.02);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(scenes.activeScene(), 1);
    EXPECT_EQ(GameManager::instance->Money, 55);
    EXPECT_EQ(store.getInt("Money"), 55);
}

TEST_F(GameplayControllerSceneTest, TheFixtureMissionIsSoundContent) {
    EXPECT_EQ(battle().contentProblem(), "");
    // Three waves of the fixture and one boss.
    EXPECT_EQ(battle().TotalEnemies, 3 + 4 + 5 + 1);
    EXPECT_FLOAT_EQ(battle().Energy, 150);
    EXPECT_TRUE(battle().playerLife);
    EXPECT_TRUE(battle().WaveLength);
    EXPECT_TRUE(battle().EnergyBar);
    EXPECT_TRUE(battle().PercentageText);
}

TEST(GameplayControllerRegistry, WorkingStateIsReadOnlyToContent) {
    const auto* type = engine::Registry::instance().find("GameplayController");
    ASSERT_NE(type, nullptr);
    // These can be looked up, but they have no setter, so a scene file cannot give them a value.
    // The names must match the registered spelling exactly, odd ones included.
    for (const char* name : {"waveNumber", "timeRemaing", "EnergyFraction", "totalMoney",
                             "hasAdPlayed", "CHecker", "playerLife", "EnemyList", "GuardList"}) {
        const auto* f = type->field(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FALSE(f->set) << name;
    }
    // Designer values, which a scene has to be able to set.
    for (const char* name : {"WinBouns", "waitingTimeBetweenWaves", "enemies", "Boss", "caslte"}) {
        const auto* f = type->field(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->set) << name;
    }
}

}  // namespace
