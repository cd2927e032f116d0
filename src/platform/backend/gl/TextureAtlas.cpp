/*
 * Packs RGBA pictures into texture pages and hands back each one's place as a region. Both add()
 * forms ask fit() for a spot on a shared page and blit() the picture there, or else give it a page
 * of its own through addPage(). Pixels wait in the page, or in patches once the page has been
 * uploaded, until markUploaded() drops them. Regions name their page by index, so a page that
 * trim() lets go keeps its slot, marked free, until addPage() reuses it.
 */
#include "platform/backend/gl/TextureAtlas.hpp"

#include <algorithm>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {

// Held by pointer because the context points into itself and into nodes: a Page can move within
// pages_, but the packer must stay where it was initialised.
struct TextureAtlas::Page::Packer {
    stbrp_context context;
    std::vector<stbrp_node> nodes;
};

// Defaulted here, where Packer is complete, since the unique_ptr has to be able to delete it.
TextureAtlas::Page::Page() = default;
TextureAtlas::Page::~Page() = default;
TextureAtlas::Page::Page(Page&&) noexcept = default;
TextureAtlas::Page& TextureAtlas::Page::operator=(Page&&) noexcept = default;

void TextureAtlas::Page::markUploaded() {
    uploaded = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(rgba);
    patches.clear();
}

// Even at the smallest page size, 16, the white square with its border takes 36 pixels, under the
// quarter-page limit of 64, so it shares its page with other pictures.
TextureAtlas::TextureAtlas(int pageSize) : pageSize_(std::max(pageSize, 16)) {
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    white_ = add(4, 4, white.data());
    pin(white_.page);
}

TextureAtlas::~TextureAtlas() = default;

size_t TextureAtlas::bytes() const {
    size_t n = 0;
    for (const Page& p : pages_)
        if (!p.free) n += static_cast<size_t>(p.width) * p.height * 4;
    return n;
}

std::vector<int> TextureAtlas::trim(size_t budget, long keepFrames) {
    // Pages last drawn before this frame may go. At frame 1000 with keepFrames 600 that is 400; if
    // a scene began at 900, it is 900. Straight after newScene() sceneFrom_ is 1001, and the cap
    // at frame_ keeps the pages drawn in frame 1000.
    const long before = std::min(std::max(frame_ - std::max(keepFrames, 0L), sceneFrom_), frame_);
    std::vector<int> gone;
    for (size_t used = bytes(); used > budget;) {
        Page* oldest = nullptr;
        for (Page& p : pages_)
            if (!p.free && !p.pinned && p.lastDrawn < before &&
                (!oldest || p.lastDrawn < oldest->lastDrawn))
                oldest = &p;
        if (!oldest) break;
        // Taken off before the reset below, which zeroes the width and height.
        used -= static_cast<size_t>(oldest->width) * oldest->height * 4;
        *oldest = Page();
        oldest->free = true;
        gone.push_back(static_cast<int>(oldest - pages_.data()));
    }
    return gone;
}

// In the first free slot, else a new one.
void TextureAtlas::addPage(int w, int h, bool packed, std::vector<uint8_t> rgba) {
    Page page;
    // Counts as drawn now, so trim() cannot take the page before its first use.
    page.lastDrawn = frame_;
    page.width = w;
    page.height = h;
    page.rgba = std::move(rgba);
    page.rgba.resize(static_cast<size_t>(w) * h * 4, 0);
    if (packed) {
        page.packer = std::make_unique<Page::Packer>();
        page.packer->nodes.resize(static_cast<size_t>(w));
        stbrp_init_target(&page.packer->context, w, h, page.packer->nodes.data(), w);
    }
    last_ = static_cast<size_t>(
        std::find_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.free; }) -
        pages_.begin());
    if (last_ < pages_.size())
        pages_[last_] = std::move(page);
    else
        pages_.push_back(std::move(page));
}

bool TextureAtlas::place(Page& page, int w, int h, int& x, int& y) {
    if (!page.packer || page.free) return false;
    stbrp_rect r{};
    r.w = w;
    r.h = h;
    stbrp_pack_rects(&page.packer->context, &r, 1);
    if (!r.was_packed) return false;
    x = r.x;
    y = r.y;
    return true;
}

// The picture at (x + 1, y + 1), its edge pixels repeated once around it: into the page while
// it waits for its first upload, else into a patch of its own.
void TextureAtlas::blit(Page& page, int x, int y, int w, int h, const uint8_t* rgba) {
    uint8_t* out = page.rgba.data();
    int stride = page.width;
    // An uploaded page has no pixels left to write into, so the patch is filled from its own
    // origin, with its own stride.
    if (page.uploaded) {
        Patch& patch = page.patches.emplace_back();
        patch = {x, y, w + 2, h + 2,
                 std::vector<uint8_t>(static_cast<size_t>(w + 2) * (h + 2) * 4)};
        out = patch.rgba.data();
        stride = w + 2;
        x = y = 0;
    }
    // Clamping the row repeats the first and last rows, corners included. A row a b c is written
    // as a a b c c.
    for (int row = -1; row <= h; ++row) {
        const int from = std::clamp(row, 0, h - 1);
        const uint8_t* src = rgba + static_cast<size_t>(from) * w * 4;
        uint8_t* dst = out + (static_cast<size_t>(y + 1 + row) * stride + x) * 4;
        std::memcpy(dst, src, 4);
        std::memcpy(dst + 4, src, static_cast<size_t>(w) * 4);
        std::memcpy(dst + 4 + static_cast<size_t>(w) * 4, src + static_cast<size_t>(w - 1) * 4, 4);
    }
}

// With 2048-pixel pages, a 1022 x 1022 picture takes 1024 x 1024 with its border, exactly a
// quarter, and still shares; one pixel more either way gets its own page.
bool TextureAtlas::fit(int w, int h, size_t& index, int& x, int& y) {
    const int pw = w + 2, ph = h + 2;
    if (pw > pageSize_ || ph > pageSize_) return false;
    // A large picture (a packed art page) on a shared page would leave most of it empty and
    // cost a page-sized buffer and a copy; alone it keeps its own pixels, in fewer bytes.
    if (static_cast<long long>(pw) * ph > static_cast<long long>(pageSize_) * pageSize_ / 4)
        return false;
    for (size_t i = 0; i < pages_.size(); ++i)
        if (place(pages_[i], pw, ph, x, y)) {
            index = i;
            return true;
        }
    addPage(pageSize_, pageSize_, true, {});
    place(pages_[last_], pw, ph, x, y);
    index = last_;
    return true;
}

AtlasRegion TextureAtlas::add(int w, int h, const uint8_t* rgba) {
    if (w <= 0 || h <= 0) return white_;
    size_t index = 0;
    int x = 0, y = 0;
    // A refusal depends on the sizes alone and comes before any page is touched, so the other
    // add() can safely ask again.
    if (!fit(w, h, index, x, y))
        return add(w, h, std::vector<uint8_t>(rgba, rgba + static_cast<size_t>(w) * h * 4));
    blit(pages_[index], x, y, w, h, rgba);
    return {static_cast<int>(index), x + 1, y + 1, w, h};
}

AtlasRegion TextureAtlas::add(int w, int h, std::vector<uint8_t>&& rgba) {
    if (w <= 0 || h <= 0) return white_;
    size_t index = 0;
    int x = 0, y = 0;
    if (fit(w, h, index, x, y)) {
        blit(pages_[index], x, y, w, h, rgba.data());
        return {static_cast<int>(index), x + 1, y + 1, w, h};
    }
    // Alone on a page of exactly its size, with no border: it has no neighbour, the sampler
    // clamps at its edge, and a packed page at the GPU's texture size limit stays within it.
    addPage(w, h, false, std::move(rgba));
    return {static_cast<int>(last_), 0, 0, w, h};
}

UvRect TextureAtlas::uv(const AtlasRegion& r, float x, float y, float w, float h) const {
    const Page& p = pages_[static_cast<size_t>(r.page)];
    // The end is clamped to no less than the start, so the rectangle never inverts: in a region
    // 100 wide, x 90 and w 20 give 90 to 100. The region's page must still be in use, as a freed
    // one has width 0.
    const float x0 = std::clamp(x, 0.0f, static_cast<float>(r.w));
    const float y0 = std::clamp(y, 0.0f, static_cast<float>(r.h));
    const float x1 = std::clamp(x + w, x0, static_cast<float>(r.w));
    const float y1 = std::clamp(y + h, y0, static_cast<float>(r.h));
    const float pw = static_cast<float>(p.width), ph = static_cast<float>(p.height);
    return {(r.x + x0) / pw, (r.y + y0) / ph, (r.x + x1) / pw, (r.y + y1) / ph};
}

}  // namespace engine
