#pragma once

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Rect.hpp"

namespace engine {

// The root of a screen-space UI tree. Layout happens in canvas units: the reference resolution
// scaled so that the whole of it fits the screen's safe area (the shorter side decides), then
// widened on the other axis to fill that area. Screen size and safe area come from UIEvents.
class Canvas : public Component {
  public:
    static constexpr Vec2 kReferenceResolution{1920, 1080};

    Vec2 referenceResolution = kReferenceResolution;
    // Canvases with a higher order draw above, and take presses first.
    int sortingOrder = 0;

    // Makes sure presses are routed for every world that has a canvas.
    void init() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The area the canvas covers, screen pixels.
    Rect safeArea() const;
    // The canvas's own size in canvas units: at least the reference resolution on both axes.
    Vec2 size() const;
    // A rectangle in canvas units (lower-left corner, y up) to screen pixels (top left, y down).
    Rect toScreen(const Rect& canvasRect) const;
};

}  // namespace engine
