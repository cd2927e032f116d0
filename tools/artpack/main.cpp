// hillhold_artpack: rasterises and packs one group of SVG art (docs/art.md).
//   hillhold_artpack SOURCE_DIR OUT_DIR [--rsvg PATH] [--max-page PIXELS]
// Exits 1, naming the file, when an SVG does not rasterise or a picture cannot fit a page.
#include <cstdlib>
#include <iostream>
#include <string>

#include "ArtGroup.hpp"

int main(int argc, char** argv) {
    artpack::GroupOptions o;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--rsvg" || arg == "--max-page") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--rsvg")
                o.rsvg = value;
            else
                o.maxPage = std::atoi(value.c_str());
        } else if (positional == 0) {
            o.sourceDir = arg;
            ++positional;
        } else if (positional == 1) {
            o.outDir = arg;
            ++positional;
        } else {
            positional = -1;
            break;
        }
    }
    if (positional != 2 || o.maxPage < 16) {
        std::cerr << "usage: hillhold_artpack SOURCE_DIR OUT_DIR [--rsvg PATH] [--max-page N]\n";
        return 2;
    }
    try {
        const auto result = artpack::buildGroup(o);
        std::cout << result.spritesFile << ": " << result.sprites << " sprites on "
                  << result.pages.size() / 2 << " page(s) a scale\n";
    } catch (const std::exception& e) {
        std::cerr << "art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
