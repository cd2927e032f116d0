#include "platform/backend/gl/TextureAtlas.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// A w x h picture whose every pixel is (tag, x, y, 255).
std::vector<uint8_t> picture(int w, int h, uint8_t tag) {
    std::vector<uint8_t> p;
    // Rows go from the top down with x fastest. Coordinates are stored in a byte, so sides must
    // stay within 256 for pixels to remain distinct.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.insert(p.end(), {tag, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 255});
    return p;
}

const uint8_t* pixel(const TextureAtlas& atlas, int page, int x, int y) {
    const auto& p = atlas.page(static_cast<size_t>(page));
    // The row step is the page's own width, because an oversized page is not 64 wide.
    return &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
}

// The comparisons are strict, so regions whose borders merely touch do not overlap.
bool overlap(const AtlasRegion& a, const AtlasRegion& b) {
    // With their one-pixel borders.
    return a.page == b.page && a.x - 1 < b.x + b.w + 1 && b.x - 1 < a.x + a.w + 1 &&
           a.y - 1 < b.y + b.h + 1 && b.y - 1 < a.y + a.h + 1;
}

TEST(TextureAtlas, PacksPicturesApartWithTheirPixelsAndEdges) {
    TextureAtlas atlas(64);
    // The white region goes first, so the picture with tag n sits at regions[n], and white is
    // checked for overlap too.
    std::vector<AtlasRegion> regions{atlas.white()};
    for (uint8_t tag = 1; tag <= 6; ++tag)
        regions.push_back(atlas.add(20, 10, picture(20, 10, tag).data()));
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(overlap(regions[i], regions[j])) << i << " and " << j;

    const AtlasRegion& r = regions[3];
    const uint8_t* inside = pixel(atlas, r.page, r.x + 5, r.y + 7);
    EXPECT_EQ((std::vector<int>{inside[0], inside[1], inside[2]}), (std::vector<int>{3, 5, 7}));
    // The border repeats the edge: left of column 0 is column 0, below the last row the last.
    const uint8_t* left = pixel(atlas, r.page, r.x - 1, r.y + 4);
    EXPECT_EQ((std::vector<int>{left[0], left[1], left[2]}), (std::vector<int>{3, 0, 4}));
    // One step past the last column and row is the border's corner, which repeats pixel (19, 9).
    const uint8_t* corner = pixel(atlas, r.page, r.x + r.w, r.y + r.h);
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{3, 19, 9}));
    const uint8_t* white = pixel(atlas, atlas.white().page, atlas.white().x, atlas.white().y);
    EXPECT_EQ((std::vector<int>{white[0], white[1], white[2], white[3]}),
              (std::vector<int>{255, 255, 255, 255}));
}

TEST(TextureAtlas, OpensPagesAsNeededAndGivesLargePicturesTheirOwn) {
    TextureAtlas atlas(64);
    // 22 x 22 with their borders: four share a page of 64 beside the white region, no more.
    std::vector<AtlasRegion> small;
    for (uint8_t tag = 1; tag <= 5; ++tag)
        small.push_back(atlas.add(20, 20, picture(20, 20, tag).data()));
    EXPECT_EQ(small[0].page, 0);
    EXPECT_EQ(small[3].page, 0);
    EXPECT_EQ(small[4].page, 1) << "page 0 is full";
    // Over a quarter of a page, and too large for one: each alone, exactly its size (a page
    // at the GPU's limit must not grow past it), the pixels it was given kept.
    for (auto [w, h] : {std::pair{31, 31}, std::pair{100, 30}}) {
        std::vector<uint8_t> pixels = picture(w, h, 3);
        const uint8_t* data = pixels.data();
        const AtlasRegion own = atlas.add(w, h, std::move(pixels));
        const auto& page = atlas.page(static_cast<size_t>(own.page));
        EXPECT_GT(own.page, 1) << w << " x " << h;
        EXPECT_EQ((std::vector<int>{page.width, page.height, own.x, own.y}),
                  (std::vector<int>{w, h, 0, 0}));
        EXPECT_EQ(page.rgba.data(), data);
        EXPECT_EQ(pixel(atlas, own.page, w - 1, h - 1)[2], h - 1);
    }
    EXPECT_EQ(atlas.add(30, 30, picture(30, 30, 4).data()).page, 1)
        << "a quarter of a page, borders counted, still shares one";
    for (size_t i = 0; i < atlas.pageCount(); ++i) EXPECT_TRUE(atlas.page(i).changed());
}

TEST(TextureAtlas, APageUploadedKeepsNoPixelsAndGainsPicturesAsPatches) {
    TextureAtlas atlas(64);
    const AtlasRegion a = atlas.add(20, 10, picture(20, 10, 1).data());
    TextureAtlas::Page& page = atlas.page(static_cast<size_t>(a.page));
    page.markUploaded();
    EXPECT_TRUE(page.rgba.empty());
    EXPECT_FALSE(page.changed());

    const AtlasRegion b = atlas.add(6, 4, picture(6, 4, 2).data());
    ASSERT_EQ(b.page, a.page) << "room left on the page";
    EXPECT_FALSE(overlap(a, b));
    ASSERT_EQ(page.patches.size(), 1u);
    const TextureAtlas::Patch& patch = page.patches[0];
    // The picture with its border, where the border goes on the page.
    EXPECT_EQ((std::vector<int>{patch.x, patch.y, patch.w, patch.h}),
              (std::vector<int>{b.x - 1, b.y - 1, 8, 6}));
    const uint8_t* corner = &patch.rgba[(5u * 8 + 7) * 4];  // below and right of the last pixel
    EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{2, 5, 3}));
    EXPECT_TRUE(page.changed());
    page.markUploaded();
    EXPECT_TRUE(page.patches.empty());
}

TEST(TextureAtlas, TrimLetsGoOfTheLeastRecentlyDrawnPagesButNotThisFramesOrPinnedOnes) {
    TextureAtlas atlas(64);  // page 0: the white region, pinned
    const size_t white = 64 * 64 * 4, page = 60 * 60 * 4;
    std::vector<int> pages;
    for (int i = 0; i < 4; ++i) {
        atlas.beginFrame();
        pages.push_back(atlas.add(60, 60, picture(60, 60, 1).data()).page);  // a page each
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4}));
    atlas.beginFrame();
    atlas.drawFrom(1);  // drawn in this frame: it stays although it is the oldest
    EXPECT_EQ(atlas.bytes(), white + 4 * page);
    EXPECT_TRUE(atlas.trim(0, 3).empty()) << "all drawn within the last three frames";
    EXPECT_EQ(atlas.trim(white + 2 * page, 0), (std::vector<int>{2, 3}));
    EXPECT_TRUE(atlas.page(2).free);
    EXPECT_EQ(atlas.bytes(), white + 2 * page);
    EXPECT_TRUE(atlas.trim(0, 0) == std::vector<int>{4}) << "the white page and this frame's stay";
    // New pages take the free slots first.
    EXPECT_EQ(atlas.add(60, 60, picture(60, 60, 2).data()).page, 2);
    EXPECT_FALSE(atlas.page(2).free);
    EXPECT_FALSE(atlas.page(2).uploaded);
}

TEST(TextureAtlas, AfterASceneChangePagesTheNewSceneHasNotDrawnFromGoAtOnce) {
    TextureAtlas atlas(64);
    atlas.beginFrame();
    const int old = atlas.add(60, 60, picture(60, 60, 1).data()).page;
    const int shared = atlas.add(60, 60, picture(60, 60, 2).data()).page;
    atlas.beginFrame();  // the old scene's last frame
    atlas.drawFrom(old);
    atlas.drawFrom(shared);
    atlas.newScene();
    EXPECT_TRUE(atlas.trim(0, 600).empty()) << "both drawn in this frame";
    atlas.beginFrame();  // the new scene's first
    atlas.drawFrom(shared);
    EXPECT_EQ(atlas.trim(0, 600), std::vector<int>{old}) << "well within the frames kept";
    atlas.beginFrame();
    EXPECT_TRUE(atlas.trim(0, 600).empty()) << "drawn by the new scene: kept as before";
}

TEST(TextureAtlas, CoordinatesOfPartOfARegionAreClampedToIt) {
    TextureAtlas atlas(64);
    const AtlasRegion r = atlas.add(16, 8, picture(16, 8, 1).data());
    // The rectangle counts from the region's corner: y 2 plus height 4 ends at row 6, divided by
    // the page size of 64.
    const UvRect part = atlas.uv(r, 4, 2, 8, 4);
    EXPECT_FLOAT_EQ(part.u0, (r.x + 4) / 64.0f);
    EXPECT_FLOAT_EQ(part.v1, (r.y + 6) / 64.0f);
    // A sprite rectangle that runs past its image stops at the image's edge.
    const UvRect past = atlas.uv(r, 12, 0, 20, 20);
    EXPECT_FLOAT_EQ(past.u1, (r.x + 16) / 64.0f);
    EXPECT_FLOAT_EQ(past.v1, (r.y + 8) / 64.0f);
}

}  // namespace
