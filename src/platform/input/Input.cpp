/*
 * Queues input as it comes in and turns it into per-frame state in frameStart. Listeners are
 * called at once, when an event is queued, while the readable state changes only when the frame
 * starts.
 */
#include "platform/input/Input.hpp"

#include <utility>

namespace engine {

Input::Input(World&) {}

void Input::frameStart() {
    // These two describe a single frame; held_ carries over until a release is applied.
    down_ = up_ = false;
    back_ = std::exchange(backQueued_, false);
    focusLost_ = std::exchange(focusLostQueued_, false);
    frame_.clear();
    std::vector<PointerEvent> events;
    // The queue is emptied before the events are applied, so each is applied once.
    events.swap(queued_);
    for (const PointerEvent& e : events) {
        position_ = e.position;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                // A down while held means the backend lost the release: count a new press.
                down_ = held_ = true;
                downPosition_ = e.position;
                break;
            case PointerEvent::Kind::Up:
                // This continue also skips adding the event to frame_, but the pointer position
                // has already been updated.
                if (!held_) continue;  // a release with no press behind it is noise
                held_ = false;
                up_ = true;
                upPosition_ = e.position;
                break;
            case PointerEvent::Kind::Move:
                break;
        }
        frame_.push_back(e);
    }
}

void Input::queueBack() {
    if (signalListener_) signalListener_(Signal::Back);
    backQueued_ = true;
}

void Input::queueFocusLost() {
    if (signalListener_) signalListener_(Signal::FocusLost);
    focusLostQueued_ = true;
}

void Input::queue(PointerEvent e) {
    if (listener_) listener_(e);
    queued_.push_back(e);
}

void Input::queueDown(Vec2 screen) {
    queue({PointerEvent::Kind::Down, screen});
}

void Input::queueMove(Vec2 screen) {
    queue({PointerEvent::Kind::Move, screen});
}

void Input::queueUp(Vec2 screen) {
    queue({PointerEvent::Kind::Up, screen});
}

}  // namespace engine
