#pragma once

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"

namespace engine {

class RectTransform;

// Something a canvas draws: text or an image. Lives beside a RectTransform that places it.
class Graphic : public Component {
  public:
    Color color;
    // Whether presses can land on it; off lets them through to what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

  protected:
    Graphic() = default;
};

}  // namespace engine
