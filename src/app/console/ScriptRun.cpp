#include "app/console/ScriptRun.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/console/ScriptConsole.hpp"

namespace console {

namespace fs = std::filesystem;

namespace {

// The whole script file, or false with the reason: a folder or an unreadable file runs
// nothing.
bool readScript(const std::string& script, std::string& text, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(script, ec)) {
        why = fs::exists(script, ec) ? "not a regular file" : "no such file";
        return false;
    }
    std::ifstream file(script, std::ios::binary);
    std::stringstream all;
    if (file) all << file.rdbuf();
    if (!file || file.bad()) {
        why = "cannot read the file";
        return false;
    }
    text = std::move(all).str();
    return true;
}

}  // namespace

std::optional<std::string> ScriptRun::contentLine(const std::string& text) {
    const std::string first = text.substr(0, text.find('\n'));
    const auto hash = first.find_first_not_of(" \t");
    if (hash == std::string::npos || first[hash] != '#') return std::nullopt;
    const auto key = first.find_first_not_of(" \t", hash + 1);
    if (key == std::string::npos || first.compare(key, 8, "content:") != 0) return std::nullopt;
    const auto from = first.find_first_not_of(" \t", key + 8);
    const auto to = first.find_last_not_of(" \t\r");
    if (from == std::string::npos || to < from) return std::nullopt;
    return first.substr(from, to - from + 1);
}

std::string ScriptRun::contentFor(const std::string& text) const {
    if (!contentDir.empty()) return contentDir;
    const auto named = contentLine(text);
    if (!named) return defaultContent;
    std::error_code ec;
    if (fs::path(*named).is_absolute() || fs::is_directory(*named, ec)) return *named;
    for (const std::string& root : contentRoots)
        if (fs::is_directory(fs::path(root) / *named, ec))
            return (fs::path(root) / *named).string();
    return *named;  // not found: the content error names it
}

int ScriptRun::run(std::ostream& out, std::ostream& err) const {
    // Standard input runs as it comes, line by line, so it takes no `# content:` line.
    const bool piped = script == "-";
    std::string text, why;
    if (!piped && !readScript(script, text, why)) {
        err << "cannot read the script " << script << ": " << why << "\n";
        return ScriptConsole::kScriptError;
    }
    ScriptConsole console(out, seed);
    const std::string content = contentFor(text);
    try {
        if (!content.empty()) console.loadContent(content);
    } catch (const std::exception& e) {
        // A ContentError names the file and place; anything else at least the folder.
        err << e.what() << "\n";
        return ScriptConsole::kScriptError;
    }
    if (!dataDir.empty()) console.openStore(dataDir);
    if (piped) return console.run(std::cin);
    std::istringstream lines(text);
    return console.run(lines);
}

}  // namespace console
