/*
 * Checks a font loaded into a texture atlas by measuring lines and counting the glyphs laid out
 * from them. The fixture loads a system font before each of its tests and skips them where that
 * fails; the error test stands outside it and needs no installed font.
 */
#include "platform/backend/gl/FontAtlas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        if (!font.load(kFont, atlas, error)) GTEST_SKIP() << error << " (fonts-dejavu-core)";
    }
    // Counts the callbacks from layoutLine, one for each glyph drawn, and ignores where they land.
    size_t glyphs(std::string_view line) const {
        size_t n = 0;
        font.layoutLine(line, {0, 0}, 20, [&](const Rect&, const UvRect&) { ++n; });
        return n;
    }

    TextureAtlas atlas;
    FontAtlas font;
};

TEST_F(FontAtlasTest, WidthsScaleWithTheSize) {
    const float small = font.lineWidth("Castle", 20);
    EXPECT_GT(small, 20);
    EXPECT_NEAR(font.lineWidth("Castle", 60), small * 3, 1e-3);
    EXPECT_GT(font.lineWidth("WWW", 20), font.lineWidth("iii", 20)) << "proportional, not fixed";
    EXPECT_EQ(font.lineWidth("", 20), 0);
}

TEST_F(FontAtlasTest, ReadsUtf8AndStandsInForWhatItLacks) {
    struct {
        const char* text;
        size_t glyphs;  // spaces have no picture
    } const cases[] = {
        {"ab c", 3},
        {"\xC3\xA9t\xC3\xA9", 3},  // été: two-byte sequences are one glyph each
        {"\xE2\x82\xAC", 1},       // a euro sign, past Latin-1: drawn as '?'
        {"\xC3", 1},               // a sequence cut short: its byte as Latin-1
        {"\x80x", 2},              // a stray continuation byte
    };
    for (const auto& c : cases) EXPECT_EQ(glyphs(c.text), c.glyphs) << c.text;
    // A glyph count cannot tell which glyph was drawn; the equal width points to the question
    // mark.
    EXPECT_EQ(font.lineWidth("\xE2\x82\xAC", 20), font.lineWidth("?", 20));
}

TEST(FontAtlasErrors, SaysWhyAFontCannotBeRead) {
    TextureAtlas atlas;
    FontAtlas font;
    std::string error;
    EXPECT_FALSE(font.load("/nonexistent/font.ttf", atlas, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    EXPECT_FALSE(font.loaded());
    // One page is the count expected of an atlas that the failed load has left alone.
    EXPECT_EQ(atlas.pageCount(), 1u) << "nothing packed";
}

}  // namespace
