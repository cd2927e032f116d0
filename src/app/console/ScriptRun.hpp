#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace console {

// One run of `hillhold script`: read the script, the content, open the store, run it.
struct ScriptRun {
    std::string script;  // a file, or "-" for standard input
    // Given on the command line; empty: the script's `# content: DIR` line, else
    // `defaultContent`.
    std::string contentDir;
    // Empty: no content (scenes and templates unavailable).
    std::string defaultContent;
    // Where a relative `# content:` folder is looked for after the current folder (the source
    // tree, whose root the test runner starts in).
    std::vector<std::string> contentRoots;
    std::string dataDir;  // empty: the settings store lives in memory
    uint64_t seed = 1;

    // The script's exit status: 0 passed, 1 an expectation failed, 2 a line could not run,
    // the script could not be read, or the content is faulty (the reason on err).
    int run(std::ostream& out, std::ostream& err) const;

    // The folder a script's first line names (`# content: DIR`), as written.
    static std::optional<std::string> contentLine(const std::string& text);

  private:
    std::string contentFor(const std::string& text) const;
};

}  // namespace console
