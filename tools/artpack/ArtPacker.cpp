/*
 * Does the pixel and layout work of the art build in memory. pack chooses a page and position from
 * sizes alone, and blitExtruded then copies the pixels there. Both need the same border at the
 * same scale, because placements point inside the border and the copy writes that far outside
 * them.
 */
#include "ArtPacker.hpp"

#include <algorithm>
#include <cstring>

// Static: the engine, linked beside the packer in its tests, has its own copy.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace artpack {

void premultiply(Image& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * a + 127) / 255);
    }
}

void blitExtruded(Image& page, const Image& picture, int x, int y, int border) {
    // An empty picture has no edge to repeat, and the clamps below would get an upper bound under
    // the lower one.
    if (picture.width <= 0 || picture.height <= 0) return;
    for (int row = -border; row < picture.height + border; ++row) {
        // Rows outside the picture read its nearest edge: height 2 and border 2 read rows 0, 0, 0,
        // 1, 1, 1. The page must have room for them.
        const int from = std::clamp(row, 0, picture.height - 1);
        for (int col = -border; col < picture.width + border; ++col) {
            const int fromCol = std::clamp(col, 0, picture.width - 1);
            std::memcpy(page.at(x + col, y + row), picture.at(fromCol, from), 4);
        }
    }
}

Packing pack(const std::vector<Size>& sizes, int maxSide, int border) {
    Packing out;
    out.placements.resize(sizes.size());
    std::vector<stbrp_rect> waiting;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int w = sizes[i].w + 2 * border, h = sizes[i].h + 2 * border;
        if (sizes[i].w <= 0 || sizes[i].h <= 0 || w > maxSide || h > maxSide)
            throw PackError(std::to_string(i));
        if (static_cast<long long>(w) * h > static_cast<long long>(maxSide) * maxSide / 4) {
            // Alone: a full-screen picture drawn by one scene does not bring the pictures
            // packed beside it into the memory of every scene that draws one of them.
            out.placements[i] = {static_cast<int>(out.pages.size()), border, border};
            out.pages.push_back({w, h});
            continue;
        }
        stbrp_rect r{};
        // Later rounds hold only the leftovers, so the id keeps the picture's index.
        r.id = static_cast<int>(i);
        r.w = w;
        r.h = h;
        waiting.push_back(r);
    }
    // One node for each pixel of width lets stb_rect_pack place at full precision.
    std::vector<stbrp_node> nodes(static_cast<size_t>(maxSide));
    // Whatever waits here fits an empty page, so each round places something and the loop ends.
    while (!waiting.empty()) {
        stbrp_context context;
        stbrp_init_target(&context, maxSide, maxSide, nodes.data(), maxSide);
        stbrp_pack_rects(&context, waiting.data(), static_cast<int>(waiting.size()));
        const int page = static_cast<int>(out.pages.size());
        Size used;
        std::vector<stbrp_rect> left;
        for (const stbrp_rect& r : waiting) {
            if (!r.was_packed) {
                left.push_back(r);
                continue;
            }
            out.placements[static_cast<size_t>(r.id)] = {page, r.x + border, r.y + border};
            used.w = std::max(used.w, r.x + r.w);
            used.h = std::max(used.h, r.y + r.h);
        }
        out.pages.push_back(used);
        waiting = std::move(left);
    }
    return out;
}

}  // namespace artpack
