#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/gl/TextureAtlas.hpp"

namespace engine {

class Sprite;

// The sprites' images, read on first use and copied into the atlas, premultiplied. Packed art
// comes in two scales: an image "X@1x.png" has a twin "X@2x.png" of twice the pixels, used at
// scale 2. An image that cannot be read (a missing file, a broken PNG, an SVG that the art
// build did not pack) is reported once, naming the file, and its sprites are drawn flat.
class SpriteTextures {
  public:
    using Reporter = std::function<void(const std::string&)>;

    SpriteTextures(TextureAtlas& atlas, std::string contentDir, Reporter report = {});

    // 1 or 2: which pages of packed art to draw with.
    void setScale(int scale) { scale_ = scale == 2 ? 2 : 1; }
    int scale() const { return scale_; }
    // Over this many bytes, pages that have not been drawn from for kKeepFrames, or since the
    // scene changed (TextureAtlas::newScene), are let go, the least recently drawn first (as a
    // frame starts, and before an image is copied in, to make room for it); their images are read
    // again when next drawn. A page in use is never let go, so a scene larger than the budget costs
    // memory, not reading. 0: no limit.
    static constexpr long kKeepFrames = 600;  // 10 s at 60 frames a second
    void setBudget(size_t bytes, long keepFrames = kKeepFrames) {
        budget_ = bytes;
        keepFrames_ = keepFrames;
    }
    void trim() { makeRoom(0); }

    // Where the sprite's picture is and its texture coordinates; none: draw it flat.
    struct Picture {
        int page;
        UvRect uv;
    };
    std::optional<Picture> picture(const Sprite& sprite);
    // The page of the sprite's picture if it is in the atlas already; nothing is read.
    std::optional<int> pageIfLoaded(const Sprite& sprite) const;
    // Decodes the images of these sprites that have not been read yet, a few at a time on
    // threads of their own (in the browser, which has one thread, nothing is done ahead), so
    // that the frame that first draws a scene waits for its slowest page rather than for each
    // in turn. Each is copied into the atlas when first drawn; what the frame does not draw is
    // let go at the next call.
    void prefetch(const std::vector<const Sprite*>& sprites);

  private:
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    struct Loaded {
        AtlasRegion region;
        int scale = 1;  // of the image read: a missing 2x twin falls back to 1x
    };
    const std::optional<Loaded>& image(const std::string& file, bool premultiplied, int scale);
    std::optional<Loaded> read(const std::string& file, bool premultiplied, int scale);
    int scaleOf(const std::string& file) const;
    // The file read for an image at a scale (a 1x page's twin at 2x), and where it is.
    std::string fileAt(const std::string& image, int scale) const;
    std::string pathOf(const std::string& file) const;
    void makeRoom(size_t bytes);

    TextureAtlas& atlas_;
    std::string contentDir_;
    Reporter report_;
    int scale_ = 1;
    size_t budget_ = 0;
    long keepFrames_ = kKeepFrames;
    std::map<std::pair<std::string, int>, std::optional<Loaded>, std::less<>> images_;
    std::map<std::string, Pixels> prefetched_;  // by path
};

}  // namespace engine
