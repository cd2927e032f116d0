#include "app/console/ScriptRun.hpp"

#include <fstream>
#include <iostream>

#include "app/console/ScriptConsole.hpp"
#include "platform/content/ContentError.hpp"

namespace console {

int ScriptRun::run(std::ostream& out, std::ostream& err) const {
    ScriptConsole console(out, seed);
    try {
        if (!contentDir.empty()) console.loadContent(contentDir);
    } catch (const engine::ContentError& e) {
        err << e.what() << "\n";
        return ScriptConsole::kScriptError;
    }
    if (!dataDir.empty()) console.openStore(dataDir);
    if (script == "-") return console.run(std::cin);
    std::ifstream file(script);
    if (!file) {
        err << "cannot read the script " << script << "\n";
        return ScriptConsole::kScriptError;
    }
    return console.run(file);
}

}  // namespace console
