// hillhold_replay_node: `hillhold replay FILE [--content DIR]` for the browser toolchain, run
// under node with the host's files, so that a replay's hash can be compared across the g++,
// clang and browser builds (tools/check-replays.sh).
#include <iostream>
#include <sstream>
#include <string>

#include "app/replay/ReplayRun.hpp"

int main(int argc, char** argv) {
    replay::ReplayRun run;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc)
            run.contentDir = argv[++i];
        else if (run.file.empty() && arg.rfind("--", 0) != 0)
            run.file = arg;
        else {
            std::cerr << "usage: hillhold_replay_node FILE [--content DIR]\n";
            return 2;
        }
    }
    if (run.file.empty()) {
        std::cerr << "usage: hillhold_replay_node FILE [--content DIR]\n";
        return 2;
    }
    std::istringstream noConsole;
    return run.run(noConsole, std::cout, std::cerr);
}
