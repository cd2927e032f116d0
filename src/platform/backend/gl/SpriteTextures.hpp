#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/backend/gl/TextureAtlas.hpp"

namespace engine {

class Sprite;

// The sprites' images, read from the content folder on first use and packed into the atlas.
// An image that cannot be read (the SVG sources until they are rasterised, a broken file) is
// reported once and its sprites are drawn as flat quads.
class SpriteTextures {
  public:
    using Reporter = std::function<void(const std::string&)>;

    SpriteTextures(TextureAtlas& atlas, std::string contentDir, Reporter report = {});

    // Where the sprite's picture is and its texture coordinates; none: draw it flat.
    struct Picture {
        int page;
        UvRect uv;
    };
    std::optional<Picture> picture(const Sprite& sprite);

  private:
    const std::optional<AtlasRegion>& image(const std::string& file);

    TextureAtlas& atlas_;
    std::string contentDir_;
    Reporter report_;
    std::map<std::string, std::optional<AtlasRegion>, std::less<>> images_;
};

}  // namespace engine
