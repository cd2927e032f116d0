// `hillhold sim` over the bot fixture's missions: 1 and 2 are won, 3 (the overrun) cannot be:
// its bosses appear at the gate and hit the castle harder than it holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimCommand.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the sim command inside the test process through runSim and judges it by its exit code, its
// messages and the files it leaves: sim.csv, sim.png, the replays and compare.csv. Each test fills
// a SimOptions and hands it to SimRun::run; the tests that expect success then read the results
// back with readCsv or readFile. Content and policy paths are built from sourceTree, which falls
// back to the current directory when HILLHOLD_SOURCE_DIR is not set. The output directory and both
// message streams last for one whole test, so a test that runs the command twice clears a stream
// or names its own outDir where the runs must be told apart.
std::string sourceTree() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return root ? root : ".";
}

// Splits at every comma and knows no quoting, so a cell must not contain a comma. An empty last
// cell is dropped: "a,b," gives two cells. A file that cannot be opened gives no rows instead of
// an error, so it is a check of the row count that notices a missing file.
std::vector<std::vector<std::string>> readCsv(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// Reads in binary mode so that images and replays are compared byte for byte. A missing file reads
// as an empty string, which makes two missing files look equal.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SimRun : public ::testing::Test {
  protected:
    // The process id keeps test programs that run at the same time out of each other's output. Ids
    // are reused, so anything an earlier process left under the same name is removed before the
    // test starts.
    SimRun() : out_(fs::temp_directory_path() / ("hillhold-sim-" + std::to_string(getpid()))) {
        fs::remove_all(out_);
    }
    ~SimRun() override { fs::remove_all(out_); }

    // Only an outDir still at its default "sim-out" is moved to the temporary directory; a test
    // that sets its own keeps it. The options are taken by value, so the caller can change one
    // field and run the same object again. The result is the command's exit code: 0 for a finished
    // run, 2 for refused options.
    int run(sim::SimOptions o) {
        if (o.outDir == "sim-out") o.outDir = out_.string();
        return sim::runSim(o, sourceTree(), log, err);
    }

    fs::path out_;
    // Both streams gather text over all runs of one test until str("") empties them.
    std::ostringstream log, err;
};

// The tests pick cells by their position in this list, such as 4 for the castle damage, 6 for the
// coins earned and 11 for the most enemies alive. A column added in the middle shifts those
// numbers, and also the ones into compare.csv, whose header reuses this list from "result" on.
const std::vector<std::string> kColumns = {"mission",
                                           "attempt",
                                           "result",
                                           "game_seconds",
                                           "castle_damage_percent",
                                           "enemies_killed",
                                           "coins_earned",
                                           "coins_spent",
                                           "upgrades_bought",
                                           "spells_cast",
                                           "troops_lost",
                                           "max_enemies_alive",
                                           "boss"};

TEST_F(SimRun, WritesARowPerAttemptWinningTheFixtureMissionsAndLosingTheOverrun) {
    sim::SimOptions o;
    o.missions = "1-3";
    o.replays = false;
    ASSERT_EQ(run(o), 0) << err.str();

    const auto rows = readCsv(out_ / "sim.csv");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], kColumns);
    // Won at the first attempt, then the overrun lost at the first and every retry (3).
    const std::vector<std::vector<std::string>> played = {{"1", "1", "won"},  {"2", "1", "won"},
                                                          {"3", "1", "lost"}, {"3", "2", "lost"},
                                                          {"3", "3", "lost"}, {"3", "4", "lost"}};
    // Six attempts and the header make seven rows; stopping here on any other count keeps the
    // indexing below in range.
    ASSERT_EQ(rows.size(), played.size() + 1);
    for (size_t i = 0; i < played.size(); ++i) {
        const auto& row = rows[i + 1];
        ASSERT_EQ(row.size(), kColumns.size()) << "row " << i + 1;
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 3), played[i]);
        const bool won = played[i][2] == "won";
        EXPECT_GT(std::stod(row[3]), 10) << "game seconds of row " << i + 1;
        const double damage = std::stod(row[4]);
        if (won)
            EXPECT_LT(damage, 100) << "row " << i + 1;
        else
            EXPECT_EQ(damage, 100) << "row " << i + 1;
        if (won) {
            EXPECT_GT(std::stoi(row[5]), 0) << "kills of row " << i + 1;
        }
        // The win panel's payout (bonus 155, doubled by the advertisement).
        EXPECT_EQ(std::stoi(row[6]) > 0, won) << "coins of row " << i + 1;
        EXPECT_GE(std::stoi(row[11]), 1) << "enemies seen in row " << i + 1;
    }
    EXPECT_EQ(rows[1][12], "1") << "mission 1 has the boss";

    const std::string png = readFile(out_ / "sim.png");
    // The PNG signature is eight bytes long and has its letters at positions 1 to 3. The size
    // check comes first because substr throws when it starts past the end.
    ASSERT_GT(png.size(), 8u) << log.str();
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_NE(log.str().find("6 attempts, 2 won"), std::string::npos) << log.str();
}

TEST_F(SimRun, ThePolicySpendsTheWinningsAndTheCoinsItStartsWithInTheShop) {
    struct Case {
        int coins;
        const char *spent, *bought, *left;
    };
    // 310 coins: the castle's first health level (150) leaves 160, short of the second (500).
    // A player entering hard mode keeps the coins the campaign left: with 500 more the second
    // health level and a build point are bought too; 60 are left.
    for (const Case c :
         {Case{0, "150", "1", "160 coins left"}, Case{500, "750", "3", "60 coins left"}}) {
        SCOPED_TRACE(c.coins);
        // Without this the second case could pass on the first one's text, since "160 coins left"
        // contains "60 coins left".
        log.str("");
        sim::SimOptions o;
        o.missions = "1";
        o.replays = false;
        o.coins = c.coins;
        o.policies = sourceTree() + "/tests/fixtures/bot/balanced.policy";
        ASSERT_EQ(run(o), 0) << err.str();
        const auto rows = readCsv(out_ / "sim.csv");
        // Both cases write to the same directory, so two rows also show that the second run
        // replaced the file and did not append to it.
        ASSERT_EQ(rows.size(), 2u);
        // The starting coins are not counted as earned: the cell is 310 in both cases. In the
        // second, 500 + 310 - 750 leaves the 60 in the log.
        EXPECT_EQ(rows[1][6], "310");
        EXPECT_EQ(rows[1][7], c.spent);
        EXPECT_EQ(rows[1][8], c.bought);
        EXPECT_NE(log.str().find(c.left), std::string::npos) << log.str();
    }
}

TEST_F(SimRun, PlaysTheGamesOwnMissionsThroughItsMenuAndLessons) {
    // Mission 1 holds the game on its lesson page until Continue; both are entered from the
    // menu (Play), and the menu's own shop spends the winnings.
    sim::SimOptions o;
    o.missions = "1-2";
    o.replays = false;
    o.content = sourceTree() + "/content";
    o.policies = sourceTree() + "/tools/campaign/campaign.policy";
    ASSERT_EQ(run(o), 0) << err.str();
    const auto rows = readCsv(out_ / "sim.csv");
    // Two missions in two rows means that neither needed a retry, which is what lets row m stand
    // for mission m below.
    ASSERT_EQ(rows.size(), 3u) << log.str();
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(rows[m][0], std::to_string(m));
        EXPECT_EQ(rows[m][2], "won") << "mission " << m;
        EXPECT_GT(std::stoi(rows[m][5]), 0) << "kills of mission " << m;
    }
    EXPECT_GT(std::stoi(rows[1][8]), 0) << "upgrades bought after mission 1";
}

TEST_F(SimRun, RunsSideBySideComeOutAsRunsOneByOne) {
    sim::SimOptions o;
    o.missions = "1";
    o.seeds = "3,4";
    o.replays = false;
    // Two jobs for two seeds let the runs overlap; the second pass repeats them with one job. Each
    // seed writes to its own directory under outDir.
    o.jobs = 2;
    o.outDir = (out_ / "parallel").string();
    ASSERT_EQ(run(o), 0) << err.str();
    o.jobs = 1;
    o.outDir = (out_ / "serial").string();
    ASSERT_EQ(run(o), 0) << err.str();
    for (const char* name : {"seed-3", "seed-4"}) {
        const std::string serial = readFile(out_ / "serial" / name / "sim.csv");
        // Rules out a match between two files that are both missing.
        EXPECT_FALSE(serial.empty()) << name;
        EXPECT_EQ(readFile(out_ / "parallel" / name / "sim.csv"), serial) << name;
    }
}

TEST_F(SimRun, TheHardModeComparisonLeavesTheRunAsItWasAndPlaysBothModesFromItsProfile) {
    // The policy shops after each attempt, so mission 2's profile is not the one of mission 1.
    sim::SimOptions o;
    o.missions = "1-2";
    o.policies = sourceTree() + "/tests/fixtures/bot/balanced.policy";
    o.outDir = (out_ / "plain").string();
    ASSERT_EQ(run(o), 0) << err.str();
    const std::string plainLog = log.str();
    log.str("");
    // Plays each mission twice in each mode: 2 missions x 2 modes x 2 plays give 8 rows, 9 with
    // the header.
    o.compareHard = 2;
    o.outDir = (out_ / "compared").string();
    ASSERT_EQ(run(o), 0) << err.str();

    EXPECT_EQ(readFile(out_ / "compared" / "sim.csv"), readFile(out_ / "plain" / "sim.csv"));
    int replays = 0;
    for (const auto& e : fs::directory_iterator(out_ / "plain" / "replays")) {
        ++replays;
        // A replay missing from the compared run reads as empty and fails here, and the count
        // below keeps an empty directory from passing.
        EXPECT_EQ(readFile(out_ / "compared" / "replays" / e.path().filename()), readFile(e.path()))
            << e.path().filename();
    }
    EXPECT_EQ(replays, 2);
    const auto coinsLeft = [](const std::string& line) {
        return line.substr(0, line.find(';'));  // the paths after it differ
    };
    EXPECT_EQ(coinsLeft(log.str()), coinsLeft(plainLog));
    EXPECT_FALSE(fs::exists(out_ / "plain" / "compare.csv"));

    const auto rows = readCsv(out_ / "compared" / "compare.csv");
    ASSERT_EQ(rows.size(), 9u);
    // The attempt column gives way to mode and k, so every column from "result" on sits one place
    // further right than in sim.csv: coins earned at 7, coins spent at 8, upgrades at 9.
    std::vector<std::string> header = {"mission", "mode", "k"};
    header.insert(header.end(), kColumns.begin() + 2, kColumns.end());
    EXPECT_EQ(rows[0], header);
    const auto runRows = readCsv(out_ / "compared" / "sim.csv");
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& r = rows[i];
        ASSERT_EQ(r.size(), header.size()) << "row " << i;
        // Rows go by mission, then normal before hard, then k. Row 7, for example, has i - 1 = 6:
        // mission 6 / 4 + 1 = 2, hard because 6 % 4 = 2, and k = 6 % 2 + 1 = 1.
        const int mission = static_cast<int>(i - 1) / 4 + 1;
        const bool hard = (i - 1) % 4 >= 2;
        EXPECT_EQ(std::vector<std::string>(r.begin(), r.begin() + 4),
                  (std::vector<std::string>{std::to_string(mission), hard ? "hard" : "normal",
                                            std::to_string((i - 1) % 2 + 1), "won"}))
            << "row " << i;
        EXPECT_EQ(r[8] + r[9], "00") << "no shop visit, row " << i;
        EXPECT_EQ(r.back(), runRows[static_cast<size_t>(mission)].back()) << "boss, row " << i;
        // Hard mode's win bonus is a fifth larger: proof that it was played in hard mode.
        if (hard) {
            // Two rows back is the normal play of the same mission with the same k.
            EXPECT_GT(std::stoi(r[7]), std::stoi(rows[i - 2][7])) << "row " << i;
        }
    }
}

TEST_F(SimRun, RefusesBadOptionsSayingWhich) {
    struct Case {
        std::string missions, seeds, policy, says;
    };
    const std::vector<Case> cases = {
        {"0-2", "1", "", "--missions"}, {"3-1", "1", "", "--missions"},
        {"1-x", "1", "", "--missions"}, {"1-9", "1", "", "the content has missions 1-3"},
        {"1", "one", "", "--seed"},     {"1", "1", "/no/such.policy", "cannot read the policy"},
    };
    for (const Case& c : cases) {
        sim::SimOptions o;
        o.missions = c.missions;
        o.seeds = c.seeds;
        o.policies = c.policy;
        // Several cases expect the same words, so a message kept from the case before could
        // satisfy this one.
        err.str("");
        EXPECT_EQ(run(o), 2) << c.missions << " " << c.seeds;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

TEST_F(SimRun, RefusesTheHardModeComparisonInAHardModeRunOrBelowNone) {
    struct Case {
        bool hard;
        int compare;
        std::string says;
    };
    for (const Case& c :
         {Case{true, 3, "cannot be used with --hard"}, Case{false, -1, "expected 0 or more"}}) {
        sim::SimOptions o;
        o.hard = c.hard;
        o.compareHard = c.compare;
        err.str("");
        EXPECT_EQ(run(o), 2) << c.says;
        EXPECT_NE(err.str().find("--compare-hard: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    // Checked after both refusals: neither may have started writing results.
    EXPECT_FALSE(fs::exists(out_ / "sim.csv"));
}

}  // namespace
