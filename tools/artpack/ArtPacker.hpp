#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The art build's packing step, apart from rasterising and files so that it can be tested:
// pictures of one group go onto as few pages as fit, each with its edge pixels repeated
// around it, alpha premultiplied.
namespace artpack {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// rsvg-convert writes straight alpha; filtering and blending want it premultiplied.
void premultiply(Image& image);

// Copies picture into page with its top-left pixel at (x, y), then repeats its outermost
// pixels `border` times on every side (the corners too), so that a sampler reading just
// past the picture sees the picture and not its neighbour.
void blitExtruded(Image& page, const Image& picture, int x, int y, int border);

struct PackError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Size {
    int w = 0, h = 0;
};

// Where each picture went: its page and its top-left pixel there (inside its border).
struct Placement {
    int page = 0, x = 0, y = 0;
};

struct Packing {
    std::vector<Placement> placements;  // one per picture, in the order given
    std::vector<Size> pages;            // trimmed to what they hold
};

// Packs pictures of these sizes, each with `border` pixels around it, onto pages of at most
// maxSide x maxSide; a picture over a quarter of a page gets a page of its own, first. Throws
// PackError naming the index of a picture that cannot fit any page.
Packing pack(const std::vector<Size>& sizes, int maxSide, int border);

}  // namespace artpack
