#pragma once

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Rect.hpp"

namespace engine {

class Canvas;

// Places a UI object inside its parent's rectangle (the nearest RectTransform above it, or the
// canvas). Fields are in canvas units with y up: anchors and pivot run from 0 (left, bottom) to
// 1 (right, top). The object's Transform local scale scales it about its pivot, and its
// children with it; position and rotation of the Transform play no part.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Screen pixels, top-left corner, y down: the space of Input positions.
    Rect rect() const;
    bool contains(Vec2 screen) const { return rect().contains(screen); }
    Vec2 center() const { return rect().center(); }

    // Canvas units, lower-left corner, y up, scales applied.
    Rect canvasRect() const;
    // Own width and height in canvas units before any scale: what text is fitted to.
    Vec2 size() const;
    // The canvas this lays out in: the nearest one at or above this object.
    Canvas* canvas() const;

  private:
    struct Placement;
    Placement place() const;
};

}  // namespace engine
