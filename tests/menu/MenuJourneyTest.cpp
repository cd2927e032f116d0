// The menu's end-to-end journeys: console scripts run one after another on one data folder,
// so the profile, the settings file and the store's ledger are real files that each run
// reads from the one before, as separate starts of the program would. Each run is its own
// process, since `purchase kill` ends one as a kill would.
//
// tests/menu/scripts/NAME.hhs runs on tests/fixtures/menu; its stdout must equal NAME.out.
// HILLHOLD_UPDATE_EXPECTED=1 writes the .out files instead (check them by eye).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptRun.hpp"
#include "platform/services/TempDir.hpp"

namespace {

const std::string kScripts = "tests/menu/scripts/";
const std::string kContent = "tests/fixtures/menu";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Result {
    int status = -1;
    std::string out, err;
};

// One start of the program on the data folder.
Result runScript(const std::string& name, const TempDir& data) {
    const std::string outFile = data.file(name + ".stdout");
    const std::string errFile = data.file(name + ".stderr");
    const pid_t child = fork();
    if (child == 0) {
        std::ofstream out(outFile, std::ios::binary), err(errFile, std::ios::binary);
        console::ScriptRun run;
        run.script = kScripts + name + ".hhs";
        run.contentDir = kContent;
        run.dataDir = data.path();
        const int status = run.run(out, err);
        out.flush();
        err.flush();
        _exit(status);
    }
    Result r;
    int wstatus = 0;
    if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus))
        r.status = WEXITSTATUS(wstatus);
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
}

struct Journey {
    const char* name;
    std::vector<std::string> runs;
};

class MenuJourneyTest : public ::testing::TestWithParam<Journey> {};

TEST_P(MenuJourneyTest, EachRunPrintsWhatItShouldOnTheFilesTheRunBeforeLeft) {
    const bool update = std::getenv("HILLHOLD_UPDATE_EXPECTED") != nullptr;
    TempDir data;
    for (const std::string& name : GetParam().runs) {
        SCOPED_TRACE(name);
        const Result r = runScript(name, data);
        const bool killed = name.ends_with("_kill");
        EXPECT_EQ(r.status, killed ? console::ScriptConsole::kKilled : 0) << r.err;
        const std::string expectedFile = kScripts + name + ".out";
        if (update) {
            std::ofstream(expectedFile, std::ios::binary) << r.out;
            continue;
        }
        EXPECT_EQ(r.out, readFile(expectedFile)) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuJourneyTest,
    ::testing::Values(
        Journey{"NewPlayerToTheFirstVictoryAndBack", {"new_player", "new_player_again"}},
        Journey{"HardModeAndTheResets", {"resets", "resets_again"}},
        Journey{"LevelSelectionAndLoading", {"levels"}}, Journey{"ChallengeChain", {"challenges"}},
        Journey{"SwitchesAndWindows", {"switches"}}, Journey{"CoinPacks", {"packs", "packs_again"}},
        Journey{"CoinPackKilledBeforeDelivery",
                {"packs_kill", "packs_restart", "packs_restart_again"}}),
    [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.name); });

}  // namespace
