/*
 * Checks the packing steps on pixels built in memory, then the whole group build on SVGs written
 * to a scratch folder. The plain tests call premultiply, blitExtruded and pack directly and touch
 * no files. The fixture's tests write SVGs and a meta file, run buildGroup with rsvg-convert, and
 * read back the pages and sprites file it leaves. Faults are checked by the text of the error,
 * since that text must lead to the picture at fault.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ArtGroup.hpp"
#include "ArtPacker.hpp"
#include "platform/backend/gl/RunImage.hpp"

using namespace artpack;
namespace fs = std::filesystem;

namespace {

std::vector<int> px(const Image& image, int x, int y) {
    const uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

TEST(ArtPacker, PremultipliesColourByAlpha) {
    Image image(3, 1);
    image.rgba = {255, 128, 0, 255, 255, 128, 0, 128, 200, 100, 50, 0};
    premultiply(image);
    EXPECT_EQ(px(image, 0, 0), (std::vector<int>{255, 128, 0, 255}));
    // Half alpha rounds to the nearest step: (255 * 128 + 127) / 255 is 128, and (128 * 128 + 127)
    // / 255 is 64.
    EXPECT_EQ(px(image, 1, 0), (std::vector<int>{128, 64, 0, 128}));
    EXPECT_EQ(px(image, 2, 0), (std::vector<int>{0, 0, 0, 0})) << "no colour where nothing shows";
}

TEST(ArtPacker, ExtrudesEveryEdgeAndCornerByTheBorder) {
    // 2 x 2: red, green over blue, white.
    Image picture(2, 2);
    picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Image page(8, 8);
    // Two pixels placed at 3 with a border of 2 cover 1 to 6 on both axes, so rows and columns 0
    // and 7 must stay clear.
    blitExtruded(page, picture, 3, 3, 2);
    EXPECT_EQ(px(page, 3, 3), px(picture, 0, 0));
    EXPECT_EQ(px(page, 4, 4), px(picture, 1, 1));
    EXPECT_EQ(px(page, 1, 3), px(picture, 0, 0)) << "left edge, two out";
    EXPECT_EQ(px(page, 6, 3), px(picture, 1, 0)) << "right edge, two out";
    EXPECT_EQ(px(page, 4, 1), px(picture, 1, 0)) << "top edge";
    EXPECT_EQ(px(page, 3, 6), px(picture, 0, 1)) << "bottom edge";
    EXPECT_EQ(px(page, 1, 1), px(picture, 0, 0)) << "corner";
    EXPECT_EQ(px(page, 6, 6), px(picture, 1, 1)) << "corner";
    EXPECT_EQ(px(page, 0, 0), (std::vector<int>{0, 0, 0, 0})) << "nothing past the border";
    EXPECT_EQ(px(page, 7, 7), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ArtPacker, PacksApartWithBordersAndOpensPagesWithinTheLimit) {
    // With borders the squares are 32 x 32, exactly a quarter of the page, and the strip is 64 x
    // 12, under a quarter. So all five go through the shared packing and none gets a page for its
    // size.
    const std::vector<Size> sizes{{30, 30}, {30, 30}, {30, 30}, {30, 30}, {62, 10}};
    const Packing p = pack(sizes, 64, 1);
    ASSERT_EQ(p.placements.size(), sizes.size());
    EXPECT_GE(p.pages.size(), 2u) << "four 32 x 32 blocks and a 64-wide strip exceed 64 x 64";
    for (const Size& page : p.pages) {
        EXPECT_LE(page.w, 64);
        EXPECT_LE(page.h, 64);
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Placement& a = p.placements[i];
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + sizes[i].w + 1, p.pages[static_cast<size_t>(a.page)].w);
        EXPECT_LE(a.y + sizes[i].h + 1, p.pages[static_cast<size_t>(a.page)].h);
        for (size_t j = i + 1; j < sizes.size(); ++j) {
            const Placement& b = p.placements[j];
            // Blocks are compared with their borders: a 30-wide picture at x = 1 ends at 32 with
            // its border, so the next may start at x = 33, its own border at 32. Touching is
            // allowed, sharing a pixel is not.
            const bool apart = a.page != b.page || a.x + sizes[i].w + 1 <= b.x - 1 ||
                               b.x + sizes[j].w + 1 <= a.x - 1 || a.y + sizes[i].h + 1 <= b.y - 1 ||
                               b.y + sizes[j].h + 1 <= a.y - 1;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap with their borders";
        }
    }
    // One pixel too large once its border is counted.
    EXPECT_THROW(pack({{10, 10}, {63, 20}}, 64, 1), PackError);
}

TEST(ArtPacker, APictureOverAQuarterOfAPageHasAPageOfItsOwn) {
    // 42 x 42 with its border, over a quarter of 64 x 64: alone although the small ones would
    // fit beside it; 32 x 32 (a quarter exactly) still shares.
    const Packing p = pack({{10, 10}, {40, 40}, {30, 30}}, 64, 1);
    ASSERT_EQ(p.pages.size(), 2u);
    // Lone pictures take their pages before the shared ones are packed, so the second picture
    // given lands on page 0.
    EXPECT_EQ(p.placements[1].page, 0);
    EXPECT_EQ((std::vector<int>{p.placements[1].x, p.placements[1].y, p.pages[0].w, p.pages[0].h}),
              (std::vector<int>{1, 1, 42, 42}));
    EXPECT_EQ(p.placements[0].page, 1);
    EXPECT_EQ(p.placements[2].page, 1);
}

// A group of SVGs in a scratch folder, packed as the build packs content/art/<group>.
class ArtGroupTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(source); }
    void TearDown() override { fs::remove_all(root); }
    // The half opacity makes premultiplying change the colour, so a page read back shows whether
    // that step ran.
    void svg(const std::string& name, int w, int h, const std::string& body = "") {
        std::ofstream(source / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
            << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"#ff0000\""
            << " fill-opacity=\"0.5\"/>" << body << "</svg>\n";
    }
    // The output folder lies under the same root as the source, so TearDown clears both. The limit
    // counts pixels at 2x.
    GroupOptions options(int maxPage = 4096) const {
        return {source.string(), (root / "out").string(), HILLHOLD_RSVG, maxPage};
    }
    // Gives the error's text, or "no error" when the build succeeds, so that a test expecting a
    // fault fails with a readable message.
    std::string failure(const GroupOptions& o) {
        try {
            buildGroup(o);
        } catch (const ArtError& e) {
            return e.what();
        }
        return "no error";
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("art-group-" + std::to_string(::getpid()));
    fs::path source = root / "units";
};

TEST_F(ArtGroupTest, WritesOneAndTwoXPagesAndTheSpritesFileTheLoaderReads) {
    svg("Coin", 20, 20);
    svg("Goblin_walk_0", 40, 30);
    std::ofstream(source / "sprites.meta.json")
        << R"({"defaults": {"pixelsPerUnit": 50}, "sprites": {"Goblin_walk_0": {"pivot": [0.5, 0]}}})";
    // PNG pages an older build left: the group's go, another group's stay.
    fs::create_directories(root / "out");
    // The third name also starts with "units_", but "extra_0" is no page number, so it belongs to
    // another group.
    for (const char* old : {"units_0@1x.png", "units_3@2x.png", "units_extra_0@1x.png"})
        std::ofstream(root / "out" / old) << "old";
    const GroupResult r = buildGroup(options());
    EXPECT_FALSE(fs::exists(root / "out" / "units_0@1x.png"));
    EXPECT_FALSE(fs::exists(root / "out" / "units_3@2x.png"));
    EXPECT_TRUE(fs::exists(root / "out" / "units_extra_0@1x.png"));
    EXPECT_EQ(r.sprites, 2);
    // One page of layout, written once for each of the two scales.
    ASSERT_EQ(r.pages.size(), 2u);
    const auto doc = nlohmann::json::parse(std::ifstream(r.spritesFile));
    EXPECT_TRUE(doc["premultiplied"].get<bool>());
    const auto& goblin = doc["sprites"]["Goblin_walk_0"];
    EXPECT_EQ(goblin["image"], "units_0@1x.rli");
    // The rectangle holds the picture's own size at 1x, without the border.
    EXPECT_EQ(goblin["rect"][2], 40);
    EXPECT_EQ(goblin["rect"][3], 30);
    EXPECT_EQ(goblin["pivot"], nlohmann::json({0.5, 0.0}));
    // The sprite's own entry sets only the pivot, so this value comes from the defaults.
    EXPECT_EQ(goblin["pixelsPerUnit"], 50);
    // Neither the defaults nor an entry sets a pivot for this one, so it keeps the built-in
    // centre.
    EXPECT_EQ(doc["sprites"]["Coin"]["pivot"], nlohmann::json({0.5, 0.5}));

    std::string error;
    const auto one = engine::RunImage::load((root / "out" / "units_0@1x.rli").string(), error);
    const auto two = engine::RunImage::load((root / "out" / "units_0@2x.rli").string(), error);
    ASSERT_TRUE(one && two) << error;
    EXPECT_EQ(two->width, 2 * one->width);
    EXPECT_EQ(two->height, 2 * one->height);
    // Half-transparent red, premultiplied, at the rectangle and on its extruded border.
    const int x = goblin["rect"][0], y = goblin["rect"][1];
    // The second point is the corner pixel of the border, which must repeat the picture's first
    // pixel.
    for (auto [px, py] : {std::pair{x, y}, std::pair{x - 1, y - 1}}) {
        const uint8_t* p = &one->rgba[(static_cast<size_t>(py) * one->width + px) * 4];
        EXPECT_NEAR(p[0], 128, 2) << px << "," << py;
        EXPECT_NEAR(p[3], 128, 2) << px << "," << py;
    }
}

TEST_F(ArtGroupTest, FaultsNameTheFile) {
    struct Case {
        const char* what;
        std::string file, content;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"a broken SVG", "Broken.svg", "<svg width=\"10\"", "Broken.svg: rsvg-convert failed"},
        {"a meta entry without its SVG", "sprites.meta.json",
         R"({"sprites": {"Ghost": {"pivot": [0.5, 0]}}})", "sprites/Ghost: no Ghost.svg"},
        {"a pivot out of range", "sprites.meta.json", R"({"defaults": {"pivot": [2, 0]}})",
         "defaults/pivot: expected fractions"},
        {"an unknown meta key", "sprites.meta.json", R"({"sprite": {}})", "unknown key \"sprite\""},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty source folder, or the bad file of the case before would
        // be reported again.
        fs::remove_all(source);
        fs::create_directories(source);
        // A sound picture beside the bad file, so that the error has to pick out the right one.
        svg("Fine", 8, 8);
        std::ofstream(source / c.file) << c.content;
        const std::string why = failure(options());
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
    }
}

TEST_F(ArtGroupTest, APictureOverThePageLimitFailsNamingItsSvg) {
    svg("Small", 10, 10);
    svg("Banner", 300, 20);
    // 300 at 1x is 600 at 2x: over a 512 limit.
    const std::string why = failure(options(512));
    EXPECT_NE(why.find("Banner.svg"), std::string::npos) << why;
    EXPECT_NE(why.find("512"), std::string::npos) << why;
    // At 1024 the 1x side is 512, and the banner's 302 x 22 with its border is under a quarter of
    // that page, so both pictures share it.
    EXPECT_EQ(buildGroup(options(1024)).pages.size(), 2u)
        << "fits a 1024 page: two pages, one a scale";
}

}  // namespace
