#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace sim {

// `hillhold sim`: the campaign runner on the command line (docs/bot.md).
struct SimOptions {
    std::string missions = "1-1";  // A-B
    bool hard = false;
    int coins = 0;            // in the profile at the start: hard mode keeps the campaign's coins
    std::string seeds = "1";  // one seed, or several joined by commas: one run each
    std::string policies;     // policy files joined by commas; empty: the default policy
    std::string outDir = "sim-out";
    int jobs = 1;
    std::string content;      // the missions' content; empty: tests/fixtures/bot
    std::string shopContent;  // a separate shop; empty with content: content's own menu
    bool replays = true;
    int compareHard = 0;  // battles per mode before each mission, from the run's profile
};

// Adds the subcommand and its options.
CLI::App* addSimCommand(CLI::App& app, SimOptions& options);

// Plays every run (seeds x policies), up to `jobs` at once in child processes; writes
// OUT/sim.csv and OUT/sim.png for a single run, OUT/RUN/ for each of several, and compare.csv
// beside sim.csv with compareHard. 0 when every run
// was played (lost missions included), 2 on bad options or content, with the reason on err.
int runSim(const SimOptions& options, const std::string& sourceTree, std::ostream& out,
           std::ostream& err);

}  // namespace sim
