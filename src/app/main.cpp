// hillhold: the game's entry point. `script` runs a console script headless, `demo` runs the
// headless demo; with no subcommand it opens the game window, or runs the demo without a display.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/check/ContentCheck.hpp"
#include "app/console/Number.hpp"
#include "app/console/ScriptRun.hpp"
#include "app/replay/ReplayRun.hpp"
#include "app/sim/SimCommand.hpp"
#include "platform/services/SettingsStore.hpp"
#ifdef HILLHOLD_HAVE_SDL
#include "app/desktop/DesktopApp.hpp"
#endif

namespace fs = std::filesystem;

namespace {

// The repository this executable was built from, for its content and fixtures when run from
// elsewhere (CMake compiles with absolute paths; this file is src/app/main.cpp).
fs::path sourceTree() {
    // The variable wins over the path compiled in. Set but empty, it gives an empty path, so the
    // folders built on it are relative to the current one.
    if (const char* dir = std::getenv("HILLHOLD_SOURCE_DIR")) return dir;
    // Each step drops one part: /r/src/app/main.cpp becomes /r/src/app, /r/src, then /r. At
    // another depth in the tree this file would need another number of steps.
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// `content` in the current folder, else the source tree's.
std::string defaultContent() {
    if (fs::is_directory("content")) return "content";
    // Returned whether or not it exists; callers that depend on the folder test it themselves.
    return (sourceTree() / "content").string();
}

// The content's own demo.hhs when it has one, else the fixture demo on the fixture content.
console::ScriptRun demoRun(const std::string& content, bool contentGiven) {
    console::ScriptRun run;
    const std::string dir = contentGiven ? content : defaultContent();
    // A folder the user named is kept even without a demo.hhs, rather than being swapped silently
    // for the fixtures.
    if (fs::is_regular_file(fs::path(dir) / "demo.hhs") || contentGiven) {
        run.contentDir = dir;
        run.script = (fs::path(dir) / "demo.hhs").string();
    } else {
        const fs::path fixtures = sourceTree() / "tests" / "fixtures";
        run.contentDir = fixtures.string();
        run.script = (fixtures / "demo.hhs").string();
    }
    return run;
}

// One variable that is set and not empty is enough. This is only a first guess: opening the window
// can still fail, and main handles that separately.
bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

#ifdef HILLHOLD_HAVE_SDL
// The game's content, else a fixture scene that shows sprites and UI.
std::string windowContent(const std::string& given) {
    // A folder given by the user is taken as it is, with no look for a manifest; only the default
    // one can give way to the showcase.
    if (!given.empty()) return given;
    const std::string dir = defaultContent();
    if (fs::is_regular_file(fs::path(dir) / "manifest.json")) return dir;
    return (sourceTree() / "tests" / "platform" / "backend" / "showcase").string();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Hillhold, a castle-defence game. Without a subcommand it opens the game window (or runs "
        "the headless demo when there is no display)."};
    // At most one subcommand, and none is allowed, which is the way to the window.
    app.require_subcommand(0, 1);

    // CLI11 keeps references to these variables and fills them in during the parse, so they must
    // live until it is over. Several options share one variable: `--content X demo` and `demo
    // --content X` both end up in the same string.
    std::string content;
    std::string dataDir;
    // Read as text: CLI11 would wrap -1 or a number past 2^64 into range.
    std::string seedText = "1";
    auto common = [&](CLI::App* sub) {
        sub->add_option("--content", content,
                        "content folder (default: ./content, else the source tree's)");
        sub->add_option("--data-dir", dataDir,
                        "folder of the settings store (default: kept in memory)");
        // The default shown in the help is read from seedText at this moment, so the variable
        // needs its value before this call.
        sub->add_option("--seed", seedText, "seed of the random generator, 0 to 2^64 - 1")
            ->capture_default_str();
    };

    std::string scriptFile;
    // The pointer is kept because a CLI::App converts to true once it was given on the command
    // line; the dispatch after the parse relies on that.
    CLI::App* script = app.add_subcommand("script", "run a console script (docs/console.md)");
    script->add_option("FILE", scriptFile, "the script, or - for standard input")->required();
    common(script);

    CLI::App* demo = app.add_subcommand("demo", "run the headless demo and print what happened");
    common(demo);

    sim::SimOptions simOptions;
    CLI::App* sim = sim::addSimCommand(app, simOptions);

    // The options write straight into the fields, so those not given keep the defaults of
    // ReplayRun: no content folder and a stopAt of -1.
    replay::ReplayRun replayRun;
    CLI::App* replay = app.add_subcommand(
        "replay", "play a recorded session headless and print the hash of its end state");
    replay->add_option("FILE", replayRun.file, "the replay")->required();
    replay->add_option("--content", replayRun.contentDir,
                       "content folder (default: the replay's own, else ./content)");
    replay->add_option("--stop-at", replayRun.stopAt,
                       "stop after this many frames and read console commands from stdin");
    CLI::App* check =
        app.add_subcommand("check", "check every file of the content, print each problem");
    check->add_option("--content", content,
                      "content folder (default: ./content, else the source tree's)");

    // Without a subcommand: the window's, or the demo's when there is no display.
    const std::string userData = engine::SettingsStore::defaultDataDir();
    app.add_option("--content", content,
                   "content folder (default: ./content, else " + defaultContent() +
                       "; without a manifest there the window shows the renderer's showcase)");
    // The folder looked up above only goes into this help text. Without the option dataDir stays
    // empty, and the window then finds the folder itself.
    app.add_option("--data-dir", dataDir,
                   "folder of the settings store (default: " +
                       (userData.empty() ? std::string("none, kept in memory") : userData) +
                       "; the demo keeps it in memory)");
    app.add_option("--seed", seedText, "seed of the random generator, 0 to 2^64 - 1 (default: 1)");
#ifdef HILLHOLD_HAVE_SDL
    // Only the options that the window alone has are bound here; the content, data folder and seed
    // are copied in after the parse, once the seed has been checked.
    desktop::DesktopOptions window;
    app.add_option("--frames", window.frames,
                   "close the window after this many frames (default: 0, when it is closed)");
    app.add_option("--screenshot", window.screenshot, "write the last frame to this PNG file");
    app.add_option("--replay", window.replay,
                   "save the session's replay here on F5 and at the end (default: "
                   "last-session.hhr in the data folder)");
    app.footer(
        "In the window: F11 switches to the whole screen and back; F5 keeps the session as a "
        "replay; Esc is the game's back key. "
        "Closing the window or stopping the process (SIGTERM, Ctrl+C) saves the settings store "
        "first.");
#endif

    // The macro returns from main by itself on a wrong command line and also after --help, so
    // nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    // This comes before the subcommands are told apart, so a bad --seed ends the program with 2
    // even where the seed would not be used.
    const auto parsedSeed = console::parseUnsigned(seedText);
    if (!parsedSeed) {
        std::cerr << "--seed: expected an integer from 0 to 18446744073709551615, got '" << seedText
                  << "'\n";
        return 2;
    }
    const uint64_t seed = *parsedSeed;

    // sim and replay carry their own options, so content, dataDir and seed do not reach them.
    if (*sim) return sim::runSim(simOptions, sourceTree().string(), std::cout, std::cerr);
    if (*replay) return replayRun.run(std::cin, std::cout, std::cerr);

    if (*check)
        return check::runContentCheck(content.empty() ? defaultContent() : content, std::cout);

    // Leaving this block without a return means running the demo: there is no display, no window
    // could be opened, or SDL was not built in.
    if (!*script && !*demo) {
        if (!haveDisplay()) {
            std::cout << "No display found: running the headless demo." << std::endl;
        } else {
#ifdef HILLHOLD_HAVE_SDL
            window.contentDir = windowContent(content);
            window.dataDir = dataDir;
            window.seed = seed;
            const int status = desktop::DesktopApp(window).run(std::cout, std::cerr);
            // The window reports kNoWindow before it creates a world, so the demo can still start
            // afresh. Any other status, such as 0 for closed or 2 for faulty content, becomes the
            // exit code.
            if (status != desktop::DesktopApp::kNoWindow) return status;
            std::cout << "No window could be opened: running the headless demo." << std::endl;
#else
            std::cout << "Built without SDL2: running the headless demo." << std::endl;
#endif
        }
    }

    console::ScriptRun run;
    if (*script) {
        run.script = scriptFile;
        // May be empty, which says that no folder was asked for; the default travels in a field of
        // its own.
        run.contentDir = content;
        // A script that needs no scenes runs without content when there is none by default.
        if (fs::is_directory(defaultContent())) run.defaultContent = defaultContent();
        run.contentRoots = {sourceTree().string()};
    } else {
        // Reached by `demo` and by the fallbacks from the window. The flag tells a folder the user
        // named from an empty string.
        run = demoRun(content, !content.empty());
    }
    // Passed on as given: unlike the window, nothing here replaces an empty name with the user's
    // data folder.
    run.dataDir = dataDir;
    run.seed = seed;
    return run.run(std::cout, std::cerr);
}
