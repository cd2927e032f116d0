#pragma once

#include <string>

namespace sim {

// Draws the runner's CSV as a PNG with gnuplot (Debian's gnuplot-nox): castle damage and coins
// earned per mission, lost attempts as red crosses, boss missions marked. Returns "" when the
// PNG was written, else why not.
std::string plotCsv(const std::string& csvFile, const std::string& pngFile,
                    const std::string& title);

}  // namespace sim
