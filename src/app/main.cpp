// hillhold: the game's entry point. `script` runs a console script headless, `demo` runs the
// headless demo; with no subcommand it runs the demo too until the desktop window arrives.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/console/ScriptRun.hpp"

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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Hillhold, a castle-defence game. Without a subcommand it runs the demo."};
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

    CLI11_PARSE(app, argc, argv);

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
