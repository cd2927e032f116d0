/*
 * Plays a recorded session by feeding its lines to a ScriptConsole, then hashes the resulting
 * world and compares it with the end line of the recording. The whole file is read first, because
 * its leading comments name the content folder and the step limit, and both must be in place
 * before the first line runs. A stop frame cuts the playing short and hands the same console over
 * to the input stream. Results are the status values of ScriptConsole.
 */
#include "app/replay/ReplayRun.hpp"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/console/ScriptConsole.hpp"
#include "app/console/StateHash.hpp"
#include "app/replay/SessionRecorder.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/scene/World.hpp"

namespace replay {

namespace {

constexpr const char* kContentLine = "# content: ";

// The returned text is built in the form recordedEnd gives, since the two are compared as plain
// strings; the printed form differs.
std::string printHash(console::ScriptConsole& c) {
    console::StateHash h;
    h.addWorld(c.world());
    c.out() << "frame " << c.world().time().frameCount << "\n"
            << "hash = " << h.hex() << "\n";
    return "frame " + std::to_string(c.world().time().frameCount) + " hash " + h.hex();
}

// What the recording's end line says, "frame N hash H", or "".
std::string recordedEnd(const std::vector<std::string>& lines) {
    const std::string end = SessionRecorder::kEndLine;
    for (const std::string& line : lines)
        if (line.rfind(end, 0) == 0) return "frame " + line.substr(end.size());
    return "";
}

// "frames N" as N, else -1.
long long framesOf(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    long long n = -1;
    // "frames 30" gives 30, while "frames" alone or "frames x" gives -1.
    if (words >> word && word == "frames" && words >> n) return n;
    return -1;
}

}  // namespace

int ReplayRun::run(std::istream& consoleIn, std::ostream& out, std::ostream& err) const {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A file that could not be opened fails without reaching its end, so the eof test catches it;
    // an empty file leaves no lines.
    if (!in.eof() || lines.empty() || lines.front() != SessionRecorder::kHeader) {
        err << "cannot read the replay " << file << ": expected a file that starts with '"
            << SessionRecorder::kHeader << "'\n";
        return console::ScriptConsole::kScriptError;
    }
    std::string content = contentDir;
    int stepLimit = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] != '#') break;  // the header is the leading comments
        // A folder set by the caller wins, and otherwise the first such line does, as content is
        // no longer empty after it.
        if (content.empty() && line.rfind(kContentLine, 0) == 0)
            content = line.substr(std::string(kContentLine).size());
        if (line.rfind(SessionRecorder::kStepLimitLine, 0) == 0)
            stepLimit =
                std::atoi(line.c_str() + std::string(SessionRecorder::kStepLimitLine).size());
    }
    if (content.empty()) content = "content";

    console::ScriptConsole c(out);
    try {
        c.loadContent(content);
    } catch (const engine::ContentError& e) {
        err << e.what() << "\n";
        return console::ScriptConsole::kScriptError;
    }
    c.world().setFixedStepLimit(stepLimit);
    // Counts every line, header included, so the number matches the line in the file.
    int number = 0;
    for (const std::string& line : lines) {
        ++number;
        const long long n = framesOf(line);
        const long long done = static_cast<long long>(c.world().time().frameCount);
        // With stopAt 100, 90 frames done and "frames 30", 120 reaches the stop: 10 frames run,
        // and the rest of the replay is dropped.
        if (stopAt >= 0 && n >= 0 && done + n >= stopAt) {
            c.runFrames(stopAt - done);
            printHash(c);
            return c.run(consoleIn);
        }
        if (!c.runLine(line, number)) return console::ScriptConsole::kScriptError;
    }
    const std::string played = printHash(c);
    // A stop past the end stops at the end.
    if (stopAt >= 0 && c.status() == console::ScriptConsole::kPassed) return c.run(consoleIn);
    const std::string recorded = recordedEnd(lines);
    // Without an end line there is nothing to compare, and a failed status is not covered up by a
    // matching hash.
    if (recorded.empty() || c.status() != console::ScriptConsole::kPassed) return c.status();
    if (recorded == played) {
        out << "the same as recorded\n";
        return console::ScriptConsole::kPassed;
    }
    out << "DIFFERS from the recording: " << recorded << "\n";
    return console::ScriptConsole::kExpectFailed;
}

}  // namespace replay
