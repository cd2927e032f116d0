/*
 * Plays a mission through to its end and checks what the player sees, is paid and has saved. The
 * first fixture works on a bare battle scene: tests set the bonus and the coins found, start the
 * win routine or the defeat by hand, and step frames while the total counts up. The second loads
 * the fixture mission as scene 2, kills enemies or fells the castle, and presses the panel
 * buttons. Both compare the profile in memory with the settings store, because some changes reach
 * the profile first and are saved only later.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "battle/CastleHealth.hpp"
#include "battle/GameplayController.hpp"
#include "battle/RewardedAds.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/services/LocalTestAds.hpp"
#include "platform/ui/Button.hpp"
#include "units/EnemyController.hpp"

using namespace battletest;
using hillhold::EnemyController;
using hillhold::RewardedAds;

namespace {

class MissionEndTest : public BattleScene {
  protected:
    void SetUp() override {
        // Added before start(), so the ads component is already in place when a test begins.
        ads = &object->addComponent<RewardedAds>();
        start();
    }
    // Wins with this bonus and these coins found; returns once the win panel shows.
    void win(int bonus, int found) {
        // Win() is a routine, so it moves on only while frames run. When win() returns, the count
        // has barely begun; tests that need the full payout call countToTheEnd() next. The
        // assertion must sit in a void function, and on failure it leaves win() only, not the
        // calling test.
        battle->WinBouns = bonus;
        battle->moneyFound = found;
        battle->startRoutine(battle->Win());
        run(3.01);
        ASSERT_TRUE(active(battle->WinPanel));
    }
    // Frames until the count stops, at most `limit`.
    int countToTheEnd(int limit = 10000) {
        // The menu button appearing marks the end of the count. If it never appears, the result
        // equals `limit` and nothing fails here, so the caller's own checks must notice.
        int n = 0;
        while (!active(battle->BackToMenuButton) && n < limit) {
            world.step(kDt);
            ++n;
        }
        return n;
    }
    // Tests call this again for each setting and query, so they rely on repeated calls reaching
    // the same service.
    LocalTestAds& testAds() { return LocalTestAds::install(world); }

    RewardedAds* ads = nullptr;
};

TEST_F(MissionEndTest, TheWinPanelCountsThePayoutUpOneCoinPerFrame) {
    win(150, 12);
    EXPECT_EQ(battle->MoneyText->text, "150");
    EXPECT_EQ(battle->MoneyFound->text, "12");
    // The count may already have moved by the time win() returns, so the next ten frames are
    // measured from here instead of from 0.
    const int shown = battle->totalMoney;
    frames(10);
    EXPECT_EQ(battle->totalMoney, shown + 10);
    EXPECT_EQ(battle->TotalMoney->text, std::to_string(shown + 10));
    EXPECT_FALSE(active(battle->BackToMenuButton));
    countToTheEnd();
    EXPECT_EQ(battle->totalMoney, 162);
    EXPECT_EQ(battle->TotalMoney->text, "162");
    EXPECT_TRUE(active(battle->BackToMenuButton));
    EXPECT_TRUE(active(battle->AdButton));
    EXPECT_EQ(battle->hasAdPlayed, 1);
    frames(5);
    EXPECT_EQ(battle->totalMoney, 162) << "the count has stopped";
}

TEST_F(MissionEndTest, TheAdDoublesThePayoutAndIsOfferedOnlyOnce) {
    win(150, 12);
    countToTheEnd();
    testAds().setOutcome(ShowResult::Skipped);  // doubled whether watched or not
    ads->X2Ads();
    EXPECT_TRUE(testAds().showing());
    EXPECT_FALSE(active(battle->AdButton));
    EXPECT_FALSE(active(battle->BackToMenuButton));
    // The second count goes on from the 162 already shown instead of starting over: 162 more
    // frames at one coin each end at 324, twice the payout.
    EXPECT_EQ(countToTheEnd(), 162);
    EXPECT_EQ(battle->totalMoney, 324);
    EXPECT_EQ(battle->MoneyText->text, "150") << "the labels keep the values before doubling";
    EXPECT_EQ(battle->MoneyFound->text, "12");
    EXPECT_TRUE(active(battle->BackToMenuButton));
    EXPECT_FALSE(active(battle->AdButton));

    // The purse is set just before leaving, so the whole difference comes from BackToMenu(): 1000
    // + 324 = 1324, in the profile and in the store alike.
    profile->Money = 1000;
    battle->BackToMenu();
    EXPECT_EQ(profile->Money, 1324);
    EXPECT_EQ(store.getInt("Money"), 1324);
}

TEST_F(MissionEndTest, WithNoAdAvailableTheMessageShowsAndThePayoutStays) {
    win(150, 12);
    countToTheEnd();
    testAds().setReady(RewardedAds::kPlacement, false);
    ads->X2Ads();
    EXPECT_TRUE(active(battle->AdNotLoaded));
    EXPECT_TRUE(active(battle->BackToMenuButton));
    // If X2Ads() had restarted the count, the total would climb past 150 + 12 = 162 during these
    // frames.
    frames(5);
    EXPECT_EQ(battle->totalMoney, 162);
    EXPECT_FALSE(testAds().showing());
}

TEST_F(MissionEndTest, AnAdOnANothingPayoutStillLeavesAWayBackToTheMenu) {
    // With 0 + 0 there is nothing to count, and twice nothing is still nothing. X2Ads() hides the
    // menu button, so the second count has to bring it back even though it adds no coin.
    win(0, 0);
    frames(1);
    ASSERT_TRUE(active(battle->AdButton));
    ads->X2Ads();
    frames(1);
    EXPECT_TRUE(active(battle->BackToMenuButton));
}

TEST_F(MissionEndTest, APayoutNearTheLargestCoinTotalStopsThere) {
    // Twice INT_MAX - 5 does not fit in an int and is held at INT_MAX, while 10 simply becomes 20:
    // the two terms are limited separately.
    battle->WinBouns = INT_MAX - 5;
    battle->moneyFound = 10;
    battle->DoubleCoins();  // both terms double; neither wraps
    battle->stopAllRoutines();
    EXPECT_EQ(battle->WinBouns, INT_MAX);
    EXPECT_EQ(battle->moneyFound, 20);

    // There is room for 100 coins and 1000 are owed, so the purse stops at INT_MAX. BackToMenu()
    // then credits a purse that is already full, which must neither wrap it nor lower it.
    profile->Money = INT_MAX - 100;
    battle->totalMoney = 1000;
    battle->AddMoney();
    EXPECT_EQ(profile->Money, INT_MAX);
    battle->BackToMenu();
    EXPECT_EQ(profile->Money, INT_MAX);
    EXPECT_EQ(store.getInt("Money"), INT_MAX);
}

TEST_F(MissionEndTest, AVictoryRecordsTheMissionOnlyWhenItWasTheNextOne) {
    struct Case {
        int mission, completed, after;
    };
    // A victory counts only when the mission number is one above the completed count: 7 after 6
    // and 1 after 0 raise it. Replaying 3 after 6 must not lower it, and 9 after 6 must not jump
    // ahead.
    for (Case c : {Case{7, 6, 7}, Case{3, 6, 6}, Case{1, 0, 1}, Case{9, 6, 6}}) {
        battle->CurrentLevel = c.mission;
        profile->LevelCompleted = c.completed;
        // Emptying the store first means that a LevelCompleted key found afterwards could only
        // come from this victory.
        store.deleteAll();
        battle->startRoutine(battle->Win());
        run(3.01);
        EXPECT_EQ(profile->LevelCompleted, c.after) << "mission " << c.mission;
        EXPECT_FALSE(store.hasKey("LevelCompleted")) << "nothing is saved at the victory";
        battle->stopAllRoutines();
    }
}

TEST_F(MissionEndTest, ADefeatShowsTheLosePanelSavesAndFreezesTheGame) {
    struct Case {
        int mission, completed, defeatsAfter;
    };
    // Losing mission 7 with 6 completed counts as a defeat; losing the replayed mission 3 does
    // not.
    for (Case c : {Case{7, 6, 1}, Case{3, 6, 0}}) {
        SCOPED_TRACE(c.mission);
        battle->stopAllRoutines();
        // The case before ended with time frozen at 0 and the panel open. Without this reset the
        // check after 1.38 seconds would already find 0, and the panel check would pass by itself.
        world.time().timeScale = 1;
        battle->losePanel->setActive(false);
        battle->CurrentLevel = c.mission;
        battle->moneyFound = 9;
        profile->LevelCompleted = c.completed;
        profile->TotalDefeated = 0;
        profile->TotalKills = 31;  // counted in the mission, saved with the defeat
        profile->Money = 500;
        store.deleteAll();
        battle->LostGame();
        EXPECT_TRUE(active(battle->losePanel));
        EXPECT_EQ(battle->LoseMoneyFound->text, "9");
        EXPECT_EQ(profile->TotalDefeated, c.defeatsAfter);
        EXPECT_EQ(profile->Money, 500) << "coins found in a lost mission are lost";
        EXPECT_EQ(store.getInt("TotalKills"), 31);
        EXPECT_EQ(store.getInt("TotalDefeated"), c.defeatsAfter);
        // The two runs bracket the freeze: time still flows 1.38 seconds after the defeat and
        // stands still by 1.42.
        run(1.38);
        EXPECT_EQ(world.time().timeScale, 1);
        run(0.04);
        EXPECT_EQ(world.time().timeScale, 0);
    }
}

TEST_F(MissionEndTest, RestartingFromTheWinPanelLeavesThePayoutUnpaid) {
    battle->CurrentLevel = 1;
    profile->Money = 70;
    win(150, 12);
    countToTheEnd();
    // The panel has counted to 162, but that total reaches the purse only through a crediting call
    // such as BackToMenu(). Restarting makes none, so the 70 stays.
    battle->RestartMission();
    EXPECT_EQ(profile->Money, 70);
    EXPECT_EQ(profile->LevelCompleted, 1) << "raised in memory, saved by any later save";
}

TEST_F(MissionEndTest, TheAdServiceStartsWithTheBuildsGameIdInTestMode) {
    EXPECT_TRUE(testAds().isInitialized());
    EXPECT_TRUE(testAds().testMode());
    EXPECT_EQ(testAds().gameId(), ads->AndroidID);
    EXPECT_EQ(RewardedAds::instance, ads);
    RewardedAds& second = world.createObject("More ads").addComponent<RewardedAds>();
    EXPECT_EQ(RewardedAds::instance, ads) << "the first one keeps the instance";
    EXPECT_NE(&second, ads);
}

// The fixture mission from its first frame to its end.
class MissionEndSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content.load(battleContent());
        scenes.setContent(content);
        // Stored before the scene loads, so the mission starts from these values; the tests below
        // count their expected money from the 40.
        store.setInt("Energy", 100);
        store.setInt("Money", 40);
        scenes.loadScene(2);
        world.step(kDt);
    }
    // Looked up afresh on each call, because loading a scene replaces the controller and a kept
    // reference would go stale.
    GameplayController& battle() { return *GameplayController::instance; }
    bool active(const char* path) {
        // A path that matches nothing reads as inactive, the same as a hidden object. click()
        // tells the two apart by asserting each.
        GameObject* go = world.find(path);
        return go && go->activeInHierarchy();
    }
    void click(const char* path) {
        GameObject* go = world.find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        go->getComponent<Button>()->press();
    }
    // Kills every enemy as it appears until the win panel shows, or time runs out.
    void killEveryone(double limit) {
        for (double t = 0; t < limit && !active("HUD/WinPanel"); t += kDt) {
            world.step(kDt);
            // The search comes after the step, so enemies placed in that frame are hit at once. A
            // dead enemy can still be in the world, and skipping it avoids hitting it again.
            for (EnemyController* e : world.findAll<EnemyController>())
                if (!e->isDead) e->EnemyHit(1000);
        }
    }

    static constexpr double kDt = 0.02;
    ContentLibrary content;
    // The members below are references into this world, so it must be declared before them. The
    // content comes before the world and therefore outlives it.
    World world;
    SettingsStore& store = world.system<SettingsStore>();
    SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(MissionEndSceneTest, KillingEveryWaveWinsAndTheMenuButtonPaysOut) {
    killEveryone(200);
    ASSERT_TRUE(active("HUD/WinPanel"));
    EXPECT_EQ(battle().TotalKilled, battle().TotalEnemies);
    EXPECT_EQ(GameManager::instance->LevelCompleted, 1);
    EXPECT_EQ(GameManager::instance->TotalKills, 13);
    const int found = battle().moneyFound;
    // The payout counts up one coin per frame, so 1000 frames are enough for any total below 1000.
    for (int i = 0; i < 1000 && !active("HUD/WinPanel/BackToMenuButton"); ++i) world.step(kDt);
    click("HUD/WinPanel/BackToMenuButton");
    world.step(kDt);
    EXPECT_EQ(scenes.activeScene(), 1);
    EXPECT_EQ(GameManager::instance->Money, 40 + 155 + found);
    EXPECT_EQ(store.getInt("Money"), 40 + 155 + found);
    EXPECT_EQ(store.getInt("LevelCompleted"), 1);
}

TEST_F(MissionEndSceneTest, TheContinueButtonPaysOutAndSavesBeforeLoading) {
    killEveryone(200);
    for (int i = 0; i < 1000 && !active("HUD/WinPanel/BackToMenuButton"); ++i) world.step(kDt);
    const int payout = battle().totalMoney;
    ASSERT_GE(payout, 155);
    click("HUD/WinPanel/ContinueButton");
    // No frame runs between the press and these checks, so the credit and the save must both
    // happen inside the press, ahead of the scene change.
    EXPECT_EQ(store.getInt("Money"), 40 + payout) << "credited and saved at once";
    EXPECT_EQ(store.getInt("LevelCompleted"), 1);
    // Only the address is kept, for comparison; the old controller must not be used once the step
    // has changed scenes.
    GameplayController* old = &battle();
    world.step(kDt);
    ASSERT_TRUE(GameplayController::instance);
    EXPECT_NE(GameplayController::instance.get(), old) << "the next scene is loaded";
}

TEST_F(MissionEndSceneTest, TheFallenCastleLosesTheMissionOnce) {
    auto* castle = world.find("Castle")->getComponent<hillhold::CastleHealth>();
    ASSERT_NE(castle, nullptr);
    castle->DealDamage(1000);
    // A second fatal blow in the same frame; the defeat count of 1 below shows that it does not
    // lose the mission again.
    castle->DealDamage(1000);
    world.step(kDt);
    EXPECT_TRUE(active("HUD/LosePanel"));
    EXPECT_EQ(GameManager::instance->TotalDefeated, 1) << "mission 1 was the next one";
    EXPECT_EQ(store.getInt("TotalDefeated"), 1);
    // 100 frames of 0.02 are 2 seconds, well past the delay before the freeze.
    for (int i = 0; i < 100; ++i) world.step(kDt);
    EXPECT_EQ(world.time().timeScale, 0);
    // The menu button has to work while time stands still, and leaving must set time running again
    // for the next scene.
    click("HUD/LosePanel/MenuButton");
    world.step(kDt);
    EXPECT_EQ(scenes.activeScene(), 1);
    EXPECT_EQ(world.time().timeScale, 1);
    EXPECT_EQ(GameManager::instance->Money, 40);
}

}  // namespace
