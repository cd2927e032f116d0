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
// edge, so filtering at a picture's edge never picks up a neighbour. A picture over a quarter
// of a page or too large for one (most packed art pages) gets a page of its own, of exactly
// its size.
class TextureAtlas {
  public:
    // Pixels that have not gone up to the GPU yet.
    struct Patch {
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<uint8_t> rgba;  // top row first
    };
    struct Page {
        int width = 0, height = 0;
        // The whole page, top row first, until its texture is first uploaded; then nothing, so
        // the pages live on the GPU alone.
        std::vector<uint8_t> rgba;
        bool uploaded = false;
        std::vector<Patch> patches;  // pictures added since the upload, each with its border
        struct Packer;
        std::unique_ptr<Packer> packer;  // none on a page of one picture
        bool free = false;               // let go; its slot takes the next new page
        bool pinned = false;             // never let go (the white region, the font)
        long lastDrawn = -1;             // the frame that last drew from it
        Page();
        ~Page();
        Page(Page&&) noexcept;
        Page& operator=(Page&&) noexcept;

        bool changed() const { return !uploaded || !patches.empty(); }
        // The GPU has the page as it is now: what waited is let go.
        void markUploaded();
    };

    explicit TextureAtlas(int pageSize = 2048);
    ~TextureAtlas();

    // Copies a picture of w x h RGBA pixels (top row first) in.
    AtlasRegion add(int w, int h, const uint8_t* rgba);
    // The same, keeping the pixels themselves where the picture gets a page of its own.
    AtlasRegion add(int w, int h, std::vector<uint8_t>&& rgba);
    // A region of opaque white for untextured quads.
    const AtlasRegion& white() const { return white_; }
    // Coordinates of part of a region (pixels within it, top-left origin), clamped to it.
    UvRect uv(const AtlasRegion& region, float x, float y, float w, float h) const;
    UvRect uv(const AtlasRegion& region) const { return uv(region, 0, 0, region.w, region.h); }

    int pageSize() const { return pageSize_; }
    // Page slots, free ones included.
    size_t pageCount() const { return pages_.size(); }

    // Frames: a page drawn from in this frame is never let go in it.
    void beginFrame() { ++frame_; }
    void drawFrom(int page) { pages_[static_cast<size_t>(page)].lastDrawn = frame_; }
    void pin(int page) { pages_[static_cast<size_t>(page)].pinned = true; }
    // Bytes of the pages in use.
    size_t bytes() const;
    // A new scene shows from the next frame on: pages it has not drawn from may go at once
    // rather than after `keepFrames`, so that a scene change does not hold two scenes' pages.
    void newScene() { sceneFrom_ = frame_ + 1; }
    // Lets go of pages not drawn from in the last `keepFrames` frames nor since the scene
    // began (nor in this frame), the least recently drawn first, until the pages in use take
    // at most `budget` bytes or no more can go. The pages let go, whose regions are gone with
    // them.
    std::vector<int> trim(size_t budget, long keepFrames);
    Page& page(size_t i) { return pages_[i]; }
    const Page& page(size_t i) const { return pages_[i]; }

  private:
    void addPage(int w, int h, bool packed, std::vector<uint8_t> rgba);
    // The page that takes a picture of w x h with its border, and where: none when it needs
    // a page of its own.
    bool fit(int w, int h, size_t& index, int& x, int& y);
    bool place(Page& page, int w, int h, int& x, int& y);
    static void blit(Page& page, int x, int y, int w, int h, const uint8_t* rgba);

    int pageSize_;
    std::vector<Page> pages_;
    long frame_ = 0;
    long sceneFrom_ = 0;
    size_t last_ = 0;  // the slot of the page added last
    AtlasRegion white_;
};

}  // namespace engine
