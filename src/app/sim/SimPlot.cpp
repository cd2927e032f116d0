/*
 * Turns a run's CSV into a PNG through an external gnuplot process. plotCsv writes a script beside
 * the image, a few lines of its own followed by the fixed kScript, then runs gnuplot on it through
 * the shell. A failed write or run comes back as text, and the script stays on disk after the
 * plot.
 */
#include "app/sim/SimPlot.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace sim {

namespace {

// Columns of the CSV (csvHeader, MissionRow.hpp): 1 mission, 2 attempt, 3 result,
// 5 castle damage, 7 coins earned, 13 boss. An attempt after the first sits a little to the
// right of its mission.
constexpr const char* kScript = R"gp(set datafile separator ","
set terminal pngcairo size 1200,600 font "DejaVu Sans,11"
set key outside right top
set grid ytics
set xlabel "mission (retries to the right)"
set ylabel "castle damage (% of the life bar)"
set y2label "coins earned"
set yrange [0:112]
stats file using 1 nooutput
xstep = STATS_max > 30 ? 10 : 1
set xtics xstep
set mxtics xstep
set y2range [0:*]
set ytics nomirror
set y2tics
set offsets 0.5, 0.5, 0, 0
x(m, a) = m + 0.18 * (a - 1)
plot file using (x($1,$2)):(strcol(3) eq "won" ? $5 : 1/0) with linespoints lw 2 pt 7 lc rgb "#1f77b4" title "castle damage (won)", \
     file using (x($1,$2)):7 axes x1y2 with linespoints lw 2 pt 5 lc rgb "#2ca02c" title "coins earned", \
     file using (x($1,$2)):(strcol(3) eq "lost" ? $5 : 1/0) with points pt 2 ps 2 lw 2 lc rgb "#d62728" title "lost attempt", \
     file using (x($1,$2)):($13 == 1 && $2 == 1 ? 107 : 1/0) with points pt 9 ps 2 lc rgb "#9467bd" title "boss mission"
)gp";

// Inside single quotes the shell treats only the quote itself specially, so each one closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

std::string plotCsv(const std::string& csvFile, const std::string& pngFile,
                    const std::string& title) {
    const std::string script = pngFile + ".gp";
    {
        // The enclosing block ends the stream's life, so the script is flushed and closed before
        // gnuplot opens it.
        std::ofstream out(script);
        // kScript reads the variable file, so these lines must come before it.
        out << "file = \"" << csvFile << "\"\n"
            << "set output \"" << pngFile << "\"\n"
            << "set title \"" << title << "\"\n"
            << "set key autotitle columnhead\n"
            << kScript;
        if (!out) return "cannot write " + script;
    }
    const std::string command =
        "gnuplot " + shellQuoted(script) + " 2>" + shellQuoted(script + ".log");
    const int status = std::system(command.c_str());
    std::error_code ignored;
    if (status != 0) return "gnuplot failed (is gnuplot-nox installed?); see " + script + ".log";
    // The log is kept only after a failure, when the returned message points to it.
    std::filesystem::remove(script + ".log", ignored);
    return "";
}

}  // namespace sim
