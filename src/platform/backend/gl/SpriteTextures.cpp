#include "platform/backend/gl/SpriteTextures.hpp"

#include "platform/backend/gl/PngImage.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

namespace {
constexpr float kInset = 0.5f;

bool isSvg(const std::string& file) {
    return file.size() >= 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
}
}  // namespace

SpriteTextures::SpriteTextures(TextureAtlas& atlas, std::string contentDir, Reporter report)
    : atlas_(atlas), contentDir_(std::move(contentDir)), report_(std::move(report)) {}

const std::optional<AtlasRegion>& SpriteTextures::image(const std::string& file) {
    if (auto it = images_.find(file); it != images_.end()) return it->second;
    std::optional<AtlasRegion> region;
    std::string error;
    const std::string path = contentDir_.empty() ? file : contentDir_ + "/" + file;
    if (auto png = PngImage::load(path, error))
        region = atlas_.add(png->width, png->height, png->rgba.data());
    else if (report_ && !isSvg(file))  // SVG art is expected to fail until it is rasterised
        report_("render: " + file + ": " + error + "; its sprites are drawn flat");
    return images_.emplace(file, region).first->second;
}

std::optional<SpriteTextures::Picture> SpriteTextures::picture(const Sprite& sprite) {
    const auto& region = image(sprite.image());
    if (!region) return std::nullopt;
    // Half a pixel in from the rectangle's edges: filtering at the edge of a sprite cut from a
    // sheet would otherwise blend in its neighbour's pixels.
    const PixelRect r = sprite.rect();
    return Picture{
        region->page,
        atlas_.uv(*region, static_cast<float>(r.x) + kInset, static_cast<float>(r.y) + kInset,
                  static_cast<float>(r.w) - 2 * kInset, static_cast<float>(r.h) - 2 * kInset)};
}

}  // namespace engine
