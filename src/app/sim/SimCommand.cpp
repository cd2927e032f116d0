/*
 * Adds the sim subcommand and carries it out. The options are checked and turned into one run per
 * pair of seed and policy, and each run plays its missions through a CampaignRunner and leaves its
 * files in a folder of its own. Runs go one after another in this process, or several at once in
 * forked children. Either way the worst status of the runs becomes the command's result, 0 when
 * all played and 2 when something could not.
 */
#include "app/sim/SimCommand.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/bot/BotPolicy.hpp"
#include "app/sim/CampaignRunner.hpp"
#include "app/sim/ContentMissions.hpp"
#include "app/sim/MissionTable.hpp"
#include "app/sim/SimPlot.hpp"
#include "platform/content/ContentError.hpp"

namespace sim {

namespace fs = std::filesystem;

namespace {

// One seed played with one policy; dir is filled in last, once the number of runs is known.
struct Run {
    std::string name;
    uint64_t seed = 1;
    std::string policy;  // a file, or "" for the default
    std::string dir;
};

// Empty items are dropped: "1,,2" gives two items, and an empty list gives none.
std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

// Accepts "A-B" or a lone "A", which sets both ends. "3-7" gives 3 and 7; "5" gives 5 and 5; "-3"
// fails because nothing stands before the dash. The outputs may already be changed when this
// returns false.
bool parseRange(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    try {
        size_t used = 0;
        first = std::stoi(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) return false;
        last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1), &used);
        // stoi stops quietly at the first character that is no digit, so the used count is
        // compared with the length: in "3-7x" it used 1 of 2 characters, and the range is refused.
        if (dash != std::string::npos && used != text.size() - dash - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return first >= 1 && last >= first;
}

template <class Row>
bool writeCsv(const std::string& path, const std::string& header, const std::vector<Row>& rows,
              std::string (*line)(const Row&), std::ostream& err) {
    std::ofstream file(path);
    file << header << "\n";
    for (const Row& r : rows) file << line(r) << "\n";
    // Closing flushes the last buffered rows, so a write error that shows only then, such as a
    // full disk, is still seen by the test below.
    file.close();
    if (!file) err << "cannot write " << path << "\n";
    return static_cast<bool>(file);
}

// Plays one run and writes its CSV, plot and replays. 0 played, 2 could not.
int playRun(const Run& run, const SimOptions& o, const MissionTable& missions, int first, int last,
            bool showProgress, std::ostream& out, std::ostream& err) {
    try {
        const bot::BotPolicy policy =
            run.policy.empty() ? bot::BotPolicy{} : bot::BotPolicy::load(run.policy);
        fs::create_directories(run.dir);
        CampaignRunner::Options options;
        options.first = first;
        options.last = last;
        options.hard = o.hard;
        options.coins = o.coins;
        options.seed = run.seed;
        options.compareHard = o.compareHard;
        if (o.replays) {
            // Only this run's replays: an earlier run's longer retry list must not linger.
            options.replayDir = (fs::path(run.dir) / "replays").string();
            fs::remove_all(options.replayDir);
        }
        CampaignRunner runner(missions, policy, options);
        // Progress goes to the error stream, which keeps the redrawn line out of the results on
        // out.
        const std::vector<MissionRow> rows = runner.run(showProgress ? &err : nullptr);

        const std::string csv = (fs::path(run.dir) / "sim.csv").string();
        if (!writeCsv(csv, csvHeader(), rows, csvRow, err)) return 2;
        const std::string compare = (fs::path(run.dir) / "compare.csv").string();
        if (o.compareHard > 0 && !writeCsv(compare, ModeComparison::csvHeader(),
                                           runner.comparisonRows(), ModeComparison::csvRow, err))
            return 2;
        const std::string png = (fs::path(run.dir) / "sim.png").string();
        // Plotted from the CSV, so it comes after that file is written and closed. A non-empty
        // return is the reason there is no plot; it is printed, but the run still counts as
        // played.
        const std::string plotted =
            plotCsv(csv, png, "Hillhold bot, " + run.name + (o.hard ? ", hard mode" : ""));
        int wins = 0;
        for (const MissionRow& r : rows) wins += r.won ? 1 : 0;
        out << run.name << ": " << rows.size() << " attempts, " << wins << " won, "
            << runner.coins() << " coins left; " << csv;
        if (o.compareHard > 0) out << ", " << compare;
        if (plotted.empty())
            out << ", " << png << "\n";
        else
            out << "\n" << run.name << ": no plot: " << plotted << "\n";
        return 0;
    } catch (const std::exception& e) {  // a policy, content or file problem
        err << run.name << ": " << e.what() << "\n";
        return 2;
    }
}

// A count of 0 or more. CLI11's own range check prints its range as a double of 300 digits.
CLI::Validator wholeCount() {
    // CLI11 takes an empty string as valid and any other as the error message. "12x" fails on the
    // used count, while "abc" and numbers too large for an int make stoi throw; both ways end at
    // the message below.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            size_t used = 0;
            try {
                if (std::stoi(text, &used) >= 0 && used == text.size()) return "";
            } catch (const std::exception&) {
            }
            return "expected a whole number from 0 to 2147483647, got '" + text + "'";
        },
        "0 or more");
}

}  // namespace

// The options are bound to o by reference, so o has to live until the command line is parsed. The
// defaults shown in the help are the values o holds at this call.
CLI::App* addSimCommand(CLI::App& app, SimOptions& o) {
    CLI::App* sim = app.add_subcommand(
        "sim", "play missions headless with the playtest bot; a CSV and a plot (docs/bot.md)");
    sim->add_option("--missions", o.missions, "missions A-B (or one, A)")->capture_default_str();
    sim->add_flag("--hard", o.hard, "hard mode");
    sim->add_option("--coins", o.coins, "coins the profile starts with")->check(wholeCount());
    sim->add_option("--seed", o.seeds, "seed, or seeds joined by commas (one run each)")
        ->capture_default_str();
    sim->add_option("--policy", o.policies, "policy file, or files joined by commas");
    sim->add_option("--out", o.outDir, "output folder")->capture_default_str();
    sim->add_option("--jobs", o.jobs, "runs played at once")->capture_default_str();
    sim->add_option("--content", o.content,
                    "the missions' content, e.g. content (default tests/fixtures/bot); alone, "
                    "its own menu is the shop");
    sim->add_option("--shop-content", o.shopContent,
                    "a separate shop fixture (default tests/fixtures/shop)");
    // The leading ! makes CLI11 store false when the flag is given, so replays are turned off by
    // it and otherwise keep their default.
    sim->add_flag("!--no-replays", o.replays, "write no replays");
    sim->add_option("--compare-hard", o.compareHard,
                    "before each mission, play it K times in normal and K times in hard mode, "
                    "each from a copy of the run's profile thrown away after; the rows in "
                    "compare.csv (0: none)")
        ->type_name("K")
        ->capture_default_str()
        ->check(wholeCount());
    return sim;
}

// Everything that can be refused is checked before the first run starts, so a bad seed at the end
// of the list stops the command before anything is played.
int runSim(const SimOptions& o, const std::string& sourceTree, std::ostream& out,
           std::ostream& err) {
    int first = 0, last = 0;
    if (!parseRange(o.missions, first, last)) {
        err << "--missions: expected A-B with 1 <= A <= B, got '" << o.missions << "'\n";
        return 2;
    }
    // The option's validator refuses negatives on the command line; this covers options filled in
    // some other way.
    if (o.compareHard < 0) {
        err << "--compare-hard: expected 0 or more battles per mode, got " << o.compareHard << "\n";
        return 2;
    }
    if (o.compareHard > 0 && o.hard) {
        err << "--compare-hard: compares hard mode with a normal run's player, so it cannot be "
               "used with --hard\n";
        return 2;
    }
    const fs::path fixtures = fs::path(sourceTree) / "tests" / "fixtures";
    // --content alone: the game's own kind of content, whose menu holds the shop; the
    // fixtures otherwise.
    std::unique_ptr<MissionTable> missions;
    try {
        // With both folders given, the fixture table is used on them; with only --shop-content,
        // the battles stay on the bot fixture.
        if (!o.content.empty() && o.shopContent.empty())
            missions = std::make_unique<ContentMissions>(o.content);
        else
            missions = std::make_unique<FixtureMissions>(
                o.content.empty() ? (fixtures / "bot").string() : o.content,
                o.shopContent.empty() ? (fixtures / "shop").string() : o.shopContent);
    } catch (const engine::ContentError& e) {
        err << e.what() << "\n";
        return 2;
    }
    if (last > missions->missionCount()) {
        err << "--missions: the content has missions 1-" << missions->missionCount() << "\n";
        return 2;
    }

    std::vector<Run> runs;
    const std::vector<std::string> seeds = split(o.seeds);
    std::vector<std::string> policies = split(o.policies);
    // An empty name stands for the default policy, so the inner loop below still makes one run per
    // seed.
    if (policies.empty()) policies.push_back("");
    for (const std::string& s : seeds) {
        uint64_t seed = 0;
        try {
            size_t used = 0;
            seed = std::stoull(s, &used);
            // Thrown into the handler just below, so trailing characters get the same message as
            // text that is no number.
            if (used != s.size()) throw std::invalid_argument(s);
        } catch (const std::exception&) {
            err << "--seed: expected whole numbers joined by commas, got '" << s << "'\n";
            return 2;
        }
        for (const std::string& p : policies) {
            Run r;
            r.seed = seed;
            r.policy = p;
            // Seed 7 with the policy file p/greedy.txt in hard mode is named "seed-7-greedy-hard".
            r.name = "seed-" + s + (p.empty() ? "" : "-" + fs::path(p).stem().string()) +
                     (o.hard ? "-hard" : "");
            runs.push_back(r);
        }
    }
    if (runs.empty()) {
        err << "--seed: no seed given\n";
        return 2;
    }
    // A lone run writes straight into the output folder; with several, each gets a subfolder by
    // its name.
    for (Run& r : runs)
        r.dir = runs.size() == 1 ? o.outDir : (fs::path(o.outDir) / r.name).string();

    if (runs.size() == 1 || o.jobs <= 1) {
        int status = 0;
        for (const Run& r : runs)
            status =
                std::max(status, playRun(r, o, *missions, first, last, runs.size() == 1, out, err));
        return status;
    }
    // Runs share nothing, so each plays in a child process of its own.
    out.flush();
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    err.flush();
    int status = 0;
    size_t next = 0;
    int running = 0;
    // Starts children until o.jobs are running, then waits for one to end before starting the
    // next. With 5 runs and 2 jobs, two start at once and the third starts when either ends.
    while (next < runs.size() || running > 0) {
        if (next < runs.size() && running < o.jobs) {
            const pid_t pid = fork();
            if (pid == 0) {
                // The child writes to the process's own streams, since anything put in a caller's
                // in-memory stream would be lost with the child.
                const int s =
                    playRun(runs[next], o, *missions, first, last, false, std::cout, std::cerr);
                std::cout.flush();
                std::cerr.flush();
                // _exit leaves without running the parent's exit handlers and static destructors
                // in the child; it flushes no streams either, hence the two flushes before it.
                _exit(s);
            }
            if (pid < 0) {
                err << "cannot start a run: fork failed\n";
                return 2;
            }
            ++next;
            ++running;
            continue;
        }
        int childStatus = 0;
        // Takes whichever child ends first, so the runs' result lines may come in another order
        // than the runs.
        if (wait(&childStatus) < 0) break;
        --running;
        // A child ended by a signal has no exit status and counts as 2, a run that could not be
        // played.
        const int code = WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 2;
        status = std::max(status, code);
    }
    return status;
}

}  // namespace sim
