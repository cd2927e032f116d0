/*
 * Splits gestures into batches of pointer events and passes one batch to the input each frame, so
 * gestures queued back to back play in order.
 */
#include "app/bot/Hand.hpp"

namespace bot {

using Kind = engine::PointerEvent::Kind;

void Hand::tap(engine::Vec2 screen) {
    frames_.push_back({{Kind::Down, screen}});
    frames_.push_back({{Kind::Up, screen}});
}

void Hand::drag(engine::Vec2 from, engine::Vec2 to) {
    frames_.push_back({{Kind::Down, from}, {Kind::Move, to}});
    frames_.push_back({{Kind::Up, to}});
}

void Hand::beforeFrame() {
    if (frames_.empty()) return;
    for (const engine::PointerEvent& e : frames_.front()) {
        switch (e.kind) {
            case Kind::Down:
                input_.queueDown(e.position);
                break;
            case Kind::Move:
                input_.queueMove(e.position);
                break;
            case Kind::Up:
                input_.queueUp(e.position);
                break;
        }
    }
    // A batch goes only after its events are queued, so busy() turns false in the frame of the
    // last release.
    frames_.pop_front();
}

}  // namespace bot
