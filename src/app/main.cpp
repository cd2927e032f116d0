// hillhold: the game's entry point. `script` runs a console script headless, `demo` runs the
// headless demo; with no subcommand it opens the game window, or runs the demo without a display.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/check/ContentCheck.hpp"
#include "app/console/ScriptRun.hpp"
#ifdef HILLHOLD_HAVE_SDL
#include "app/desktop/DesktopApp.hpp"
#endif

namespace fs = std::filesystem;

namespace {

// The repository this executable was built from, for its content and fixtures when run from
// elsewhere (CMake compiles with absolute paths; this file is src/app/main.cpp).
fs::path sourceTree() {
    if (const char* dir = std::getenv("HILLHOLD_SOURCE_DIR")) return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// `content` in the current folder, else the source tree's.
std::string defaultContent() {
    if (fs::is_directory("content")) return "content";
    return (sourceTree() / "content").string();
}

// The content's own demo.hhs when it has one, else the fixture demo on the fixture content.
console::ScriptRun demoRun(const std::string& content, bool contentGiven) {
    console::ScriptRun run;
    const std::string dir = contentGiven ? content : defaultContent();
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

bool haveDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

#ifdef HILLHOLD_HAVE_SDL
// The game's content, else a fixture scene that shows sprites and UI.
std::string windowContent(const std::string& given) {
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
    app.require_subcommand(0, 1);

    std::string content;
    std::string dataDir;
    uint64_t seed = 1;
    auto common = [&](CLI::App* sub) {
        sub->add_option("--content", content,
                        "content folder (default: ./content, else the source tree's)");
        sub->add_option("--data-dir", dataDir,
                        "folder of the settings store (default: kept in memory)");
        sub->add_option("--seed", seed, "seed of the random generator")->capture_default_str();
    };

    std::string scriptFile;
    CLI::App* script = app.add_subcommand("script", "run a console script (docs/console.md)");
    script->add_option("FILE", scriptFile, "the script, or - for standard input")->required();
    common(script);

    CLI::App* demo = app.add_subcommand("demo", "run the headless demo and print what happened");
    common(demo);

    CLI::App* check =
        app.add_subcommand("check", "check every file of the content, print each problem");
    check->add_option("--content", content,
                      "content folder (default: ./content, else the source tree's)");

    // Without a subcommand: the window's, or the demo's when there is no display.
    app.add_option("--content", content, "content folder (default: ./content)");
    app.add_option("--data-dir", dataDir,
                   "folder of the settings store (default: the user's data folder; the demo "
                   "keeps it in memory)");
    app.add_option("--seed", seed, "seed of the random generator");
#ifdef HILLHOLD_HAVE_SDL
    desktop::DesktopOptions window;
    app.add_option("--frames", window.frames, "close the window after this many frames");
    app.add_option("--screenshot", window.screenshot, "write the last frame to this PNG file");
#endif

    CLI11_PARSE(app, argc, argv);

    if (*check)
        return check::runContentCheck(content.empty() ? defaultContent() : content, std::cout);

    if (!*script && !*demo) {
        if (!haveDisplay()) {
            std::cout << "No display found: running the headless demo." << std::endl;
        } else {
#ifdef HILLHOLD_HAVE_SDL
            window.contentDir = windowContent(content);
            window.dataDir = dataDir;
            window.seed = seed;
            const int status = desktop::DesktopApp(window).run(std::cout, std::cerr);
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
        // A script that needs no scenes runs without content when there is none by default.
        run.contentDir = content.empty() ? defaultContent() : content;
        if (content.empty() && !fs::is_directory(run.contentDir)) run.contentDir.clear();
    } else {
        run = demoRun(content, !content.empty());
    }
    run.dataDir = dataDir;
    run.seed = seed;
    return run.run(std::cout, std::cerr);
}
