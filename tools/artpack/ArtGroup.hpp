#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace artpack {

// A fault in the art, naming the file: the build stops on it.
struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct GroupOptions {
    std::string sourceDir;  // content/art/<group>: <Sprite>.svg and sprites.meta.json
    std::string outDir;     // <group>.sprites.json and its pages go here
    std::string rsvg = "rsvg-convert";
    int maxPage = 4096;  // the largest side of a page at the largest scale
};

struct GroupResult {
    std::string spritesFile;         // the sprites file written
    std::vector<std::string> pages;  // the page files written, every scale
    int sprites = 0;
};

// Rasterises every SVG of the group at 1x and 2x, premultiplies, packs both scales with the
// same layout (the 2x page is the 1x page doubled) and writes the pages and the sprites
// file. Throws ArtError naming the file at fault.
GroupResult buildGroup(const GroupOptions& options);

}  // namespace artpack
