/*
 * Packs pictures into pages held in memory, marking a page as changed when pixels are written to
 * it. A picture that fits goes to the first page with room, or to a new one; a larger one gets its
 * own page without a packer, which later searches pass over. Regions name pages by index and
 * exclude the border, and pages are only ever appended, so a region stays valid as the atlas
 * grows.
 */
#include "platform/backend/gl/TextureAtlas.hpp"

#include <algorithm>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {

// The stb context keeps pointers into the nodes and into itself, so it must not change address.
// Living behind a unique_ptr, it stays put when the page list reallocates and moves its pages.
struct TextureAtlas::Page::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;
};

// Defined here, where Packer is complete, because destroying the unique_ptr needs the full type.
TextureAtlas::Page::Page() = default;
TextureAtlas::Page::~Page() = default;
TextureAtlas::Page::Page(Page&&) noexcept = default;
TextureAtlas::Page& TextureAtlas::Page::operator=(Page&&) noexcept = default;

// The minimum of 16 leaves room for the white square, 6 x 6 with its border. It is added first, as
// empty pictures are answered with its region.
TextureAtlas::TextureAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    white_ = add(4, 4, white.data());
}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::addPage(int w, int h, bool packed) {
    Page page;
    page.width = w;
    page.height = h;
    page.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (packed) {
        page.packer = std::make_unique<Page::Packer>();
        // One node per pixel of width lets stb pack at exact widths without running out of nodes.
        page.packer->nodes.resize(static_cast<size_t>(w));
        stbrp_init_target(&page.packer->context, w, h, page.packer->nodes.data(), w);
    }
    pages_.push_back(std::move(page));
}

bool TextureAtlas::place(Page& page, int w, int h, int& x, int& y) {
    if (!page.packer) return false;
    stbrp_rect r{};
    r.w = w;
    r.h = h;
    stbrp_pack_rects(&page.packer->context, &r, 1);
    if (!r.was_packed) return false;
    x = r.x;
    y = r.y;
    return true;
}

// The picture at (x + 1, y + 1), its edge pixels repeated once around it.
void TextureAtlas::blit(Page& page, int x, int y, int w, int h, const uint8_t* rgba) {
    for (int row = -1; row <= h; ++row) {
        // Row -1 repeats the first row and row h the last, while the copies of one pixel fill the
        // left and right columns, corners included.
        const int from = std::clamp(row, 0, h - 1);
        const uint8_t* src = rgba + static_cast<size_t>(from) * w * 4;
        uint8_t* dst = page.rgba.data() + (static_cast<size_t>(y + 1 + row) * page.width + x) * 4;
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, static_cast<size_t>(w) * 4);
        std::memcpy(dst + 4 + static_cast<size_t>(w) * 4, src + static_cast<size_t>(w - 1) * 4, 4);
    }
    page.changed = true;
}

AtlasRegion TextureAtlas::add(int w, int h, const uint8_t* rgba) {
    if (w <= 0 || h <= 0) return white_;
    const int pw = w + 2, ph = h + 2;
    // With pages of 2048 the largest picture that is packed measures 2046 on a side.
    if (pw > pageSize_ || ph > pageSize_) {
        // Alone on a page of exactly its size, with no border: it has no neighbour, the
        // sampler clamps at its edge, and a packed page at the GPU's texture size limit stays
        // within it.
        addPage(w, h, false);
        Page& page = pages_.back();
        std::memcpy(page.rgba.data(), rgba, static_cast<size_t>(w) * h * 4);
        return {static_cast<int>(pages_.size() - 1), 0, 0, w, h};
    }
    int x = 0, y = 0;
    size_t index = pages_.size();
    for (size_t i = 0; i < pages_.size(); ++i)
        if (place(pages_[i], pw, ph, x, y)) {
            index = i;
            break;
        }
    if (index == pages_.size()) {
        addPage(pageSize_, pageSize_, true);
        // Cannot fail: the page is empty and the size was checked above.
        place(pages_.back(), pw, ph, x, y);
    }
    blit(pages_[index], x, y, w, h, rgba);
    return {static_cast<int>(index), x + 1, y + 1, w, h};
}

UvRect TextureAtlas::uv(const AtlasRegion& r, float x, float y, float w, float h) const {
    const Page& p = pages_[static_cast<size_t>(r.page)];
    const float x0 = std::clamp(x, 0.0f, static_cast<float>(r.w));
    const float y0 = std::clamp(y, 0.0f, static_cast<float>(r.h));
    // Clamping from x0 keeps the range from turning inside out: a negative width, as from
    // insetting an empty rectangle, collapses to zero. In a region 10 wide, x = 8.5 with w = 5
    // ends at 10.
    const float x1 = std::clamp(x + w, x0, static_cast<float>(r.w));
    const float y1 = std::clamp(y + h, y0, static_cast<float>(r.h));
    const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
    return {(r.x + x0) / pw, (r.y + y0) / ph, (r.x + x1) / pw, (r.y + y1) / ph};
}

}  // namespace engine
