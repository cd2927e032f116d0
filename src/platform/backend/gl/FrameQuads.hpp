#pragma once

#include <vector>

#include "platform/backend/gl/QuadBatch.hpp"
#include "platform/render/DrawItem.hpp"
#include "platform/ui/Rect.hpp"

namespace engine {

class Camera;
class FontAtlas;
class Graphic;
class Image;
class Sprite;
class SpriteTextures;
class Text;
class TextureAtlas;
class UIEvents;

// Turns a frame into quads in clip space: the sorted sprites seen by the camera, then the
// canvases' images and labels on top, in UIEvents' draw order. Sprites whose image could not be
// read are drawn as flat quads of their world size in their colour; so are images without a
// sprite, and label boxes when no font could be read.
class FrameQuads {
  public:
    FrameQuads(TextureAtlas& atlas, SpriteTextures& sprites, const FontAtlas& font);

    // camera null: no sprites; ui null: no UI.
    void build(const std::vector<DrawItem>& items, const Camera* camera, const UIEvents* ui);
    const QuadBatch& batch() const { return batch_; }
    void setTextureUnits(int units) { batch_.setTextureUnits(units); }

  private:
    // Marks the pages of the pictures in the atlas already that this frame draws from, and
    // notes the sprites whose images are not.
    void markDrawn(const std::vector<DrawItem>& items, const Camera* camera,
                   const std::vector<Graphic*>& graphics);
    void addSprite(const DrawItem& item, const Camera& camera);
    void addImage(const Image& image);
    void addText(const Text& text);
    void addScreenRect(const Rect& r, const UvRect& uv, Color color, int page);

    TextureAtlas& atlas_;
    SpriteTextures& sprites_;
    const FontAtlas& font_;
    QuadBatch batch_;
    Vec2 screen_;  // UIEvents' screen size while building
    std::vector<const Sprite*> unread_;
};

}  // namespace engine
