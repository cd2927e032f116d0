#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/gl/TextureAtlas.hpp"
#include "platform/ui/Rect.hpp"

namespace engine {

// A TrueType face baked once at one size into the atlas (Latin-1, as white pixels with the
// glyph's coverage in alpha) and scaled to any size when drawn: labels need no sharper text
// than that on a phone.
class FontAtlas {
  public:
    FontAtlas();
    ~FontAtlas();

    // Reads the font file and packs its glyphs; false, with why, when it cannot.
    bool load(const std::string& path, TextureAtlas& atlas, std::string& error);
    bool loaded() const { return !glyphs_.empty(); }
    int page() const { return region_.page; }

    // The width of one line drawn `size` pixels tall (ascent to descent).
    float lineWidth(std::string_view line, float size) const;
    // Calls out for each glyph of a line whose box starts at topLeft: where it goes (screen
    // pixels, y down) and its texture coordinates.
    void layoutLine(std::string_view line, Vec2 topLeft, float size,
                    const std::function<void(const Rect&, const UvRect&)>& out) const;

  private:
    struct Glyph {
        float x0, y0, x1, y1;  // in the baked bitmap
        float xoff, yoff, advance;
    };
    const Glyph* glyph(unsigned codepoint) const;
    template <class F>
    void forEachGlyph(std::string_view line, F&& f) const;

    const TextureAtlas* atlas_ = nullptr;
    AtlasRegion region_;
    std::vector<Glyph> glyphs_;  // from kFirst
    float ascent_ = 0;           // baked pixels above the baseline
};

}  // namespace engine
