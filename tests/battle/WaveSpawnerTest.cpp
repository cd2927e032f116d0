/*
 * Checks when, where and from which pool of templates the controller places the enemies of its
 * three waves. Tests fill in the controller's wave numbers, call begin() and let game time run,
 * while marker templates note the time of each placement for the tests to read. The numbers must
 * be in place before begin(), since the schedule is worked out from them. The last test runs no
 * waves: it hands good and bad numbers to the content check and reads the message it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/GameplayController.hpp"
#include "fixtures/battle/BattleScene.hpp"

using namespace battletest;

namespace {

class WaveSpawnerTest : public BattleScene {
  protected:
    // Every placement of every template, in time order.
    std::vector<double> placements() const {
        // Each template keeps its own list, so the merged times need sorting. A boss held outside
        // `templates` is not included, and the boss test adds its list separately.
        std::vector<double> all;
        for (const auto& t : templates)
            all.insert(all.end(), t->placedAt.begin(), t->placedAt.end());
        std::sort(all.begin(), all.end());
        return all;
    }
    void waves(int w1, int w2, int w3, float period) {
        battle->AddEnemiesWave1 = w1;
        battle->AddEnemiesWave2 = w2;
        battle->AddEnemiesWave3 = w3;
        battle->waitingTimeBetweenWaves = period;
    }
    // Seconds of game time since the controller's begin.
    double since(double t) const { return t - begunAt; }
    void begin() {
        start();
        // Taken after start(), so whatever time start() uses up does not count towards the
        // schedule.
        begunAt = world.time().time;
    }
    double begunAt = 0;
};

TEST_F(WaveSpawnerTest, ThreeWavesFollowTheirScheduleFromTheSpawnPoint) {
    addTemplates(1);
    waves(10, 12, 15, 30);
    battle->NumberOfEnemies = 1;
    begin();
    // The last enemy is due at 80 + 14 * 1.9 = 106.6 seconds, so 130 covers everything. The short
    // step keeps the lag of waits small enough for the tolerance of 0.011 below.
    run(130, 0.005);

    const std::vector<double> at = placements();
    ASSERT_EQ(at.size(), 37u);
    // `first` is an index into the sorted times: 0, then 10, then 10 + 12 = 22. The interval is
    // the period shared among the wave less a small cut: 30 / 10 - 0.22 = 2.78, 30 / 12 - 0.1 =
    // 2.4 and 30 / 15 - 0.1 = 1.9. Waves start at 10, then 10 + 30 + 10 = 50, then 50 + 30 = 80.
    struct Wave {
        size_t first, count;
        double start, interval;
    };
    // A wait resumes on the first frame after it is due, so each step may lag by one frame.
    for (Wave w : {Wave{0, 10, 10, 2.78}, Wave{10, 12, 50, 2.4}, Wave{22, 15, 80, 1.9}}) {
        EXPECT_NEAR(since(at[w.first]), w.start, 0.011) << "wave starting at " << w.start;
        for (size_t i = 1; i < w.count; ++i)
            EXPECT_NEAR(at[w.first + i] - at[w.first + i - 1], w.interval, 0.011)
                << "wave starting at " << w.start << ", enemy " << i;
    }
    EXPECT_EQ(battle->waveNumber, 3);
    // The interval of the last wave stays behind in the controller.
    EXPECT_NEAR(battle->waitingTime, 1.9, 1e-5);

    // Every enemy stands where the spawn point is.
    GameObject* goblin = nullptr;
    // The placed enemies share one name, so this ends with the last match, and that single enemy
    // is the one whose position is checked.
    for (GameObject* root : world.roots())
        if (root->name() == "Goblin0") goblin = root;
    ASSERT_NE(goblin, nullptr);
    EXPECT_FLOAT_EQ(goblin->transform().position().x, 9);
    EXPECT_FLOAT_EQ(goblin->transform().position().y, 0.5f);
}

TEST_F(WaveSpawnerTest, TheBossComesOnePeriodAfterWaveOneAndCountsTowardsTheTotal) {
    addTemplates(1);
    auto boss = std::make_unique<MarkerTemplate>("Boss");
    battle->Boss = boss.get();
    battle->BossRound = true;
    waves(3, 3, 3, 30);
    battle->NumberOfEnemies = 1;
    begin();
    // Wave one starts at 10 and the boss follows one period of 30 later. Stopping at 39.9 and
    // again at 40.1 brackets its arrival.
    run(39.9);
    EXPECT_TRUE(boss->placedAt.empty());
    EXPECT_EQ(battle->EnemyCounter, 3);
    run(0.2);
    ASSERT_EQ(boss->placedAt.size(), 1u);
    EXPECT_NEAR(since(boss->placedAt[0]), 40, 0.021);
    EXPECT_EQ(battle->EnemyCounter, 4);
    // Runs to about 140 seconds, past the end of wave three, so a second boss would have shown
    // itself. Nine enemies and one boss should then match the total.
    run(100);
    EXPECT_EQ(boss->placedAt.size(), 1u);
    EXPECT_EQ(placements().size() + boss->placedAt.size(), size_t(battle->TotalEnemies));
    templates.push_back(std::move(boss));  // outlives the world, like the others
}

TEST_F(WaveSpawnerTest, EachLaterWaveDrawsFromALargerPool) {
    addTemplates(4);
    waves(40, 40, 40, 30);
    // The pool starts at 2 and grows by 1 with each later wave, giving 2, 3 and 4, which just fits
    // the four templates. Forty draws in a wave make it very unlikely that the newest template is
    // never picked.
    battle->NumberOfEnemies = 2;
    battle->enemiesToAddEachWave = 1;
    begin();
    // The highest template index picked in each wave, and whether it reached the new one.
    auto highestPicked = [&] {
        int highest = -1;
        for (size_t i = 0; i < templates.size(); ++i)
            if (!templates[i]->placedAt.empty()) highest = int(i);
        // Clearing the lists limits the next call to placements made after this one. A result of
        // -1 would mean that nothing was placed.
        for (auto& t : templates) t->placedAt.clear();
        return highest;
    };
    // The three runs end at 45, 76 and 115 seconds, each after one wave has finished. Wave one
    // ends near 31, wave two runs from 50 to just before 76, and wave three starts at 80 and is
    // over near 106.
    run(45);
    EXPECT_EQ(highestPicked(), 1) << "wave 1: the first two templates";
    EXPECT_EQ(battle->NumberOfEnemies, 2);
    run(31);
    EXPECT_EQ(highestPicked(), 2) << "wave 2: the first three";
    run(39);
    EXPECT_EQ(highestPicked(), 3) << "wave 3: all four";
    EXPECT_EQ(battle->NumberOfEnemies, 4);
}

TEST_F(WaveSpawnerTest, AWaveWhoseIntervalIsNotPositivePlacesOneEnemyPerFrame) {
    addTemplates(1);
    waves(60, 1, 1, 12);  // 12 / 60 - 0.22 < 0
    battle->NumberOfEnemies = 1;
    begin();
    run(10.1);
    const std::vector<double> at = placements();
    ASSERT_GE(at.size(), 3u);
    EXPECT_NEAR(at[1] - at[0], kDt, 1e-9);
    EXPECT_NEAR(at[2] - at[1], kDt, 1e-9);
    // Two more seconds are enough for the rest of the 60 and far too short for wave two, which is
    // not due until 10 + 12 + 10 = 32.
    run(2);
    EXPECT_EQ(placements().size(), 60u);
}

TEST_F(WaveSpawnerTest, PausingHoldsTheSchedule) {
    addTemplates(1);
    waves(2, 2, 2, 30);
    battle->NumberOfEnemies = 1;
    begin();
    run(5);
    world.time().timeScale = 0;
    run(20);
    world.time().timeScale = 1;
    // Only unpaused time counts: 5 + 4.9 = 9.9 seconds is just short of the first wave at 10, and
    // the next 0.2 reaches it. The second enemy would follow 30 / 2 - 0.22 = 14.78 seconds later,
    // so exactly one is placed.
    run(4.9);
    EXPECT_TRUE(placements().empty());
    run(0.2);
    EXPECT_EQ(placements().size(), 1u);
}

TEST_F(WaveSpawnerTest, TheContentCheckRefusesNumbersTheSpawnerCannotRun) {
    addTemplates(3);
    auto boss = std::make_unique<MarkerTemplate>("Boss");
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and receive the boss as
        // an argument.
        void (*change)(GameplayController&, const Template* boss);
        const char* problem;  // a part of the message; empty: no problem
    };
    // Cases change a setup whose pool grows 1, 2, 3 over three templates. Growing by 2 gives 1, 3,
    // 5 and runs past the list, and shrinking by 1 reaches 0 in wave two. Template 1 is first
    // needed in wave two, while template 2 is never needed if the pool does not grow.
    const std::vector<Case> cases = {
        {"sound numbers", [](GameplayController&, const Template*) {}, ""},
        {"a period of exactly 10 s",
         [](GameplayController& g, const Template*) { g.waitingTimeBetweenWaves = 10; },
         "waitingTimeBetweenWaves"},
        {"a period just over 10 s",
         [](GameplayController& g, const Template*) { g.waitingTimeBetweenWaves = 10.5f; }, ""},
        {"a pool that grows past the list",
         [](GameplayController& g, const Template*) { g.enemiesToAddEachWave = 2; },
         "NumberOfEnemies"},
        {"an empty pool", [](GameplayController& g, const Template*) { g.NumberOfEnemies = 0; },
         "NumberOfEnemies"},
        {"a pool that shrinks to nothing",
         [](GameplayController& g, const Template*) { g.enemiesToAddEachWave = -1; },
         "NumberOfEnemies"},
        {"an empty template the pool reaches",
         [](GameplayController& g, const Template*) { g.enemies[1] = nullptr; }, "enemies"},
        {"an empty template the pool never reaches",
         [](GameplayController& g, const Template*) {
             g.enemiesToAddEachWave = 0;
             g.enemies[2] = nullptr;
         },
         ""},
        {"a boss round without a boss",
         [](GameplayController& g, const Template*) {
             g.BossRound = true;
             g.Boss = nullptr;
         },
         "Boss"},
        {"a boss round with its boss",
         [](GameplayController& g, const Template* b) {
             g.BossRound = true;
             g.Boss = b;
         },
         ""},
        {"no spawn point", [](GameplayController& g, const Template*) { g.SpawnPoint = nullptr; },
         "SpawnPoint"},
        {"a negative wave", [](GameplayController& g, const Template*) { g.AddEnemiesWave2 = -1; },
         "AddEnemiesWave"},
    };
    for (const Case& c : cases) {
        GameplayController& g = *battle;
        // The cases share one controller and their changes stay on it, so the fields they touch
        // are put back to valid values before each change.
        waves(5, 6, 7, 30);
        g.NumberOfEnemies = 1;
        g.enemiesToAddEachWave = 1;
        g.enemies = {templates[0].get(), templates[1].get(), templates[2].get()};
        g.BossRound = false;
        g.Boss = nullptr;
        g.SpawnPoint = spawnPoint;
        c.change(g, boss.get());
        const std::string problem = g.contentProblem();
        // A good setup must give an empty message. For a bad one only the name of the field has to
        // appear, so the wording can change freely.
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
    }
    templates.push_back(std::move(boss));
}

}  // namespace
