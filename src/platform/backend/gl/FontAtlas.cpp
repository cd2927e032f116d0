/*
 * Bakes a font's glyphs into a coverage bitmap, packs its used rows into the shared texture atlas
 * and lays out lines of text from the result. Lines are decoded from UTF-8, each code point is
 * looked up as a baked glyph, and its measures are scaled from the baked size to the one asked
 * for. Measuring and layout walk the line through the same helper, so widths agree with what is
 * drawn.
 */
#include "platform/backend/gl/FontAtlas.hpp"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {
constexpr float kBakeSize = 48;
constexpr int kFirst = 32;   // space
constexpr int kCount = 224;  // through U+00FF
constexpr int kBitmap = 1024;
constexpr unsigned kMissing = '?';

// The next code point of UTF-8 text; a malformed byte reads as itself.
unsigned nextCodepoint(std::string_view s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    // ASCII, or a lead byte with nothing after it, stands for itself.
    if (c < 0x80 || i >= s.size()) return c;
    const int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0) return c;
    // Keeps the lead byte's payload: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    unsigned cp = c & (0x3F >> extra);
    if (i + extra > s.size()) return c;
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte has been consumed here, so the bytes after it are decoded afresh.
        if ((b & 0xC0) != 0x80) return c;
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra;
    return cp;
}
}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Every failure returns before a member is set, so a failed load leaves an earlier font usable.
bool FontAtlas::load(const std::string& path, TextureAtlas& atlas, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> font{std::istreambuf_iterator<char>(in), {}};
    stbtt_fontinfo info;
    if (font.empty() ||
        !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        error = path + " is not a TrueType font";
        return false;
    }
    std::vector<unsigned char> coverage(static_cast<size_t>(kBitmap) * kBitmap);
    std::vector<stbtt_bakedchar> baked(kCount);
    const int used = stbtt_BakeFontBitmap(font.data(), 0, kBakeSize, coverage.data(), kBitmap,
                                          kBitmap, kFirst, kCount, baked.data());
    // The baker returns the first unused row, or zero or less when not all glyphs fit.
    if (used <= 0) {
        error = path + ": its glyphs do not fit the bitmap";
        return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(kBitmap) * used * 4, 255);
    // White, premultiplied: every channel is the coverage.
    for (size_t i = 0; i < static_cast<size_t>(kBitmap) * used; ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, coverage[i]);
    region_ = atlas.add(kBitmap, used, rgba.data());
    atlas.pin(region_.page);  // the glyphs are baked once
    // Kept for texture coordinates at layout, so the atlas must outlive its use here.
    atlas_ = &atlas;

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Font units times the scale give baked pixels.
    ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeSize);
    glyphs_.clear();
    for (const stbtt_bakedchar& b : baked)
        glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0),
                           static_cast<float>(b.x1), static_cast<float>(b.y1), b.xoff, b.yoff,
                           b.xadvance});
    return true;
}

const FontAtlas::Glyph* FontAtlas::glyph(unsigned cp) const {
    // Controls (C0, DEL, C1) have no picture; neither has anything past Latin-1 here.
    if (cp < kFirst || (cp >= 0x7F && cp < 0xA0) || cp >= kFirst + glyphs_.size()) cp = kMissing;
    return cp - kFirst < glyphs_.size() ? &glyphs_[cp - kFirst] : nullptr;
}

template <class F>
void FontAtlas::forEachGlyph(std::string_view line, F&& f) const {
    for (size_t i = 0; i < line.size();)
        if (const Glyph* g = glyph(nextCodepoint(line, i))) f(*g);
}

float FontAtlas::lineWidth(std::string_view line, float size) const {
    float width = 0;
    forEachGlyph(line, [&](const Glyph& g) { width += g.advance; });
    return width * size / kBakeSize;
}

void FontAtlas::layoutLine(std::string_view line, Vec2 topLeft, float size,
                           const std::function<void(const Rect&, const UvRect&)>& out) const {
    if (!atlas_) return;
    const float s = size / kBakeSize;
    // Glyph offsets are measured from the baseline, which lies one scaled ascent below the top of
    // the box.
    const float baseline = topLeft.y + ascent_ * s;
    float pen = topLeft.x;
    forEachGlyph(line, [&](const Glyph& g) {
        const float w = g.x1 - g.x0, h = g.y1 - g.y0;
        // A glyph without area, such as a space, draws nothing but still moves the pen.
        if (w > 0 && h > 0)
            out({pen + g.xoff * s, baseline + g.yoff * s, w * s, h * s},
                atlas_->uv(region_, g.x0, g.y0, w, h));
        pen += g.advance * s;
    });
}

}  // namespace engine
