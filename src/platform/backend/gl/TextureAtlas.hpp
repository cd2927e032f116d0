#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/gl/QuadBatch.hpp"

namespace engine {

// Where a picture went: a page of the atlas and its pixels there (top-left origin).
struct AtlasRegion {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// Pictures packed into a few large RGBA pages, so that a frame of many sprites, its UI and its
// text draws from one or two textures. Each picture gets a one-pixel border copied from its
// edge, so filtering at a picture's edge never picks up a neighbour. A picture too large for a
// page (a packed art page) gets a page of its own, of exactly its size.
class TextureAtlas {
  public:
    struct Page {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // top row first
        bool changed = true;        // since the texture was last uploaded
        struct Packer;
        std::unique_ptr<Packer> packer;  // none on a page of one picture
        Page();
        ~Page();
        Page(Page&&) noexcept;
        Page& operator=(Page&&) noexcept;
    };

    explicit TextureAtlas(int pageSize = 2048);
    ~TextureAtlas();

    // Copies a picture of w x h RGBA pixels (top row first) in.
    AtlasRegion add(int w, int h, const uint8_t* rgba);
    // A region of opaque white for untextured quads.
    const AtlasRegion& white() const { return white_; }
    // Coordinates of part of a region (pixels within it, top-left origin), clamped to it.
    UvRect uv(const AtlasRegion& region, float x, float y, float w, float h) const;
    UvRect uv(const AtlasRegion& region) const { return uv(region, 0, 0, region.w, region.h); }

    int pageSize() const { return pageSize_; }
    size_t pageCount() const { return pages_.size(); }
    Page& page(size_t i) { return pages_[i]; }
    const Page& page(size_t i) const { return pages_[i]; }

  private:
    void addPage(int w, int h, bool packed);
    bool place(Page& page, int w, int h, int& x, int& y);
    static void blit(Page& page, int x, int y, int w, int h, const uint8_t* rgba);

    int pageSize_;
    std::vector<Page> pages_;
    AtlasRegion white_;
};

}  // namespace engine
