#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace console {

// One run of `hillhold script`: read the content, open the store, run the file.
struct ScriptRun {
    std::string script;      // a file, or "-" for standard input
    std::string contentDir;  // empty: no content (scenes and templates unavailable)
    std::string dataDir;     // empty: the settings store lives in memory
    uint64_t seed = 1;

    // The script's exit status: 0 passed, 1 an expectation failed, 2 a line could not run,
    // the script could not be read, or the content is faulty (the reason on err).
    int run(std::ostream& out, std::ostream& err) const;
};

}  // namespace console
