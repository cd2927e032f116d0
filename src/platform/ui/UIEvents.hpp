#pragma once

#include <optional>
#include <vector>

#include "platform/input/Input.hpp"
#include "platform/math/Vec.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/System.hpp"
#include "platform/ui/Rect.hpp"

namespace engine {

class Graphic;
class Selectable;
class World;

// Routes presses to the UI, right after Input has applied the frame's events. A press goes
// to the top-most graphic under the pointer that takes hits, and belongs to the nearest enabled
// Button or Slider at or above it; a button fires when the release is over the same one.
// Input's raw state is left as it is for components. Also holds the screen the canvases fit.
class UIEvents : public System {
  public:
    static constexpr int kOrder = Input::kOrder + 1;

    explicit UIEvents(World& world);

    int order() const override { return kOrder; }
    void frameStart() override;

    // The top-most active, enabled graphic with raycastTarget on under a screen point.
    Graphic* hitTest(Vec2 screen) const;
    // Whether the pointer, where this frame's input left it, is over such a graphic. Worked
    // out when first asked in a frame: the walk over every canvas costs as much as half a
    // battle frame, and most frames nobody asks.
    bool pointerOverUI() const;
    // The selectable holding the current press, if any.
    Selectable* pressed() const { return pressed_.get(); }

    // Every active, enabled graphic on a canvas, bottom first: canvases by sortingOrder
    // (then scene order), each in hierarchy order. What the renderer draws and what hits test.
    std::vector<Graphic*> drawOrder() const;

    // The screen in the pixels of Input positions; the app sets it. Default: the reference.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size);
    // The part of the screen that canvases fill (phones' notches); default: the whole screen.
    // Kept inside the screen.
    Rect safeArea() const;
    void setSafeArea(Rect area);

  private:
    void route(const PointerEvent& e);

    World& world_;
    Vec2 screenSize_;
    std::optional<Rect> safeArea_;
    Ref<Selectable> pressed_;
    mutable std::optional<bool> overUI_;
};

}  // namespace engine
