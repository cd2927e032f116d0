#pragma once

#include "platform/ui/Graphic.hpp"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };

// A sprite stretched over its rectangle (or a plain coloured box without one). Filled images
// show only fillAmount of it.
class Image : public Graphic {
  public:
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float f);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
