#pragma once

#include <string>

#include "platform/content/Asset.hpp"
#include "platform/math/Vec.hpp"

namespace engine {

// Pixels within an image file, x and y from its top-left corner as image editors count them.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

// A picture cut from an image file and how it sits in the world. The image is not decoded
// here: the GL backend reads it on first draw.
class Sprite : public Asset {
  public:
    Sprite(std::string name, std::string image, PixelRect rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100, bool premultiplied = false)
        : Asset(std::move(name)),
          image_(std::move(image)),
          rect_(rect),
          pivot_(pivot),
          pixelsPerUnit_(pixelsPerUnit),
          premultiplied_(premultiplied) {}

    // Relative to the content directory, e.g. "art/goblin.png", or a path of its own for
    // packed art ("build/dev/art/units_0@1x.png").
    const std::string& image() const { return image_; }
    // The image's colours are already multiplied by their alpha (the packed art's are).
    bool premultiplied() const { return premultiplied_; }
    PixelRect rect() const { return rect_; }
    // The point that sits at the object's position, in fractions of the size from the
    // bottom-left corner: (0.5, 0) is the middle of the bottom edge.
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // In world units, unscaled.
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }

  private:
    std::string image_;
    PixelRect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    bool premultiplied_;
};

}  // namespace engine
