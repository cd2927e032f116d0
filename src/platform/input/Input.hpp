#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/scene/System.hpp"

namespace engine {

class World;

// One pointer event as fed by a backend or the script console.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position;  // screen pixels of the 1920 x 1080 reference space, origin top-left, y down
};

// Raw state of the primary pointer (mouse or first touch), for components and the UI.
// Events queued during a frame take effect at the start of the next one, so every component
// of a frame sees the same state. The UI never consumes anything here: a press that a button
// took is still pointerDown() for the components that ask.
class Input : public System {
  public:
    // Runs before every other system in frameStart, so routing sees this frame's state.
    static constexpr int kOrder = -1000;

    explicit Input(World& world);

    int order() const override { return kOrder; }
    void frameStart() override;

    // Went down during this frame's events.
    bool pointerDown() const { return down_; }
    // Is down once this frame's events are applied.
    bool pointerHeld() const { return held_; }
    // Was released during this frame's events. A tap queued in one frame is down and up.
    bool pointerUp() const { return up_; }
    // Where the last event put the pointer.
    Vec2 pointerPosition() const { return position_; }
    // Where this frame's last press and last release happened (valid with down / up).
    Vec2 downPosition() const { return downPosition_; }
    Vec2 upPosition() const { return upPosition_; }
    // This frame's applied events in queue order (a release with no press is dropped).
    const std::vector<PointerEvent>& frameEvents() const { return frame_; }

    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    void queueDown(Vec2 screen);
    void queueMove(Vec2 screen);
    void queueUp(Vec2 screen);

    // "Back" (Esc on the desktop) was pressed during this frame's events: the menu goes back,
    // a battle pauses. The game reads it; the engine does nothing else with it.
    bool backPressed() const { return back_; }
    // Reads "back" and keeps it from everything that reads it later in the frame: the
    // topmost thing on screen (a dialogue over a window) answers it alone.
    bool takeBack() { return std::exchange(back_, false); }
    void queueBack();
    // The window lost the player's attention (focus, a hidden page) during this frame's events:
    // a running battle pauses.
    bool focusLost() const { return focusLost_; }
    void queueFocusLost();

    // Hears every event as it is queued, from a backend or a script (a session recorder).
    using Listener = std::function<void(const PointerEvent&)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }
    // The same for the window's signals.
    enum class Signal { Back, FocusLost };
    using SignalListener = std::function<void(Signal)>;
    void setSignalListener(SignalListener listener) { signalListener_ = std::move(listener); }

  private:
    void queue(PointerEvent e);

    Listener listener_;
    SignalListener signalListener_;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frame_;
    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    Vec2 position_;
    Vec2 downPosition_;
    Vec2 upPosition_;
    bool cursorVisible_ = true;
    bool back_ = false, backQueued_ = false;
    bool focusLost_ = false, focusLostQueued_ = false;
};

}  // namespace engine
