// Script lines as a designer might mistype them, run by the console on a world without
// content. A few lines an input, so that a line can act on what an earlier one set.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

#include "NullStream.hpp"
#include "app/console/ScriptConsole.hpp"

namespace {
// Runs that are merely long (frames 50000) tell nothing and stall the search; absurd
// counts still go through, as the console must refuse them itself.
bool merelyLong(const std::string& line) {
    for (const char* word : {"frames ", "wait "}) {
        const std::string w = word;
        if (line.compare(0, w.size(), w) != 0) continue;
        // As the console reads the word: quotes do not change a number (frames ""12).
        std::string argument = line.substr(w.size());
        argument.erase(std::remove(argument.begin(), argument.end(), '"'), argument.end());
        const double n = std::strtod(argument.c_str(), nullptr);
        const double limit = w == "wait " ? 5.0 : 300.0;
        if (n > limit && n < 1e12) return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    NullStream out;
    console::ScriptConsole console(out);
    std::string line;
    for (int n = 1; n <= 8 && std::getline(in, line); ++n) {
        if (merelyLong(line)) return 0;
        if (!console.runLine(line, n)) break;
    }
    return 0;
}
