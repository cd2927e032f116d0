#pragma once

#include <iosfwd>
#include <string>

namespace replay {

// One run of `hillhold replay`: plays a recorded session headless and prints the hash of the
// whole world at its end (every object and every registered field, see console::StateHash).
// With stopAt it stops before frame stopAt + 1 runs (after stopAt frames), prints the hash
// there and reads console commands from `console` from then on (at the end, when the replay is
// shorter).
struct ReplayRun {
    std::string file;
    std::string contentDir;  // empty: the replay's own `# content:` line, else ./content
    long long stopAt = -1;   // -1: play to the end

    // 0 when it played (and came out as the recording's end line says, when it has one); 1
    // when it came out differently; 2 when the replay could not be read or a line failed (the
    // reason on out, as the console prints it), or the content is faulty (on err). After a stop,
    // the console's own status.
    int run(std::istream& console, std::ostream& out, std::ostream& err) const;
};

}  // namespace replay
