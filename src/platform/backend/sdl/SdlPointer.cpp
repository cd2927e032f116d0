/*
 * Turns one SDL event at a time into a down, move or up for Input, mapped through the letterbox on
 * the way. A finger is remembered from its press to its lift, and that memory decides which touch
 * events count. Events of other fingers and other buttons return false, just as unrelated events
 * do.
 */
#include "platform/backend/sdl/SdlPointer.hpp"

#include <SDL.h>

#include "platform/input/Input.hpp"

namespace engine {

bool SdlPointer::feed(const SDL_Event& e, Input& input, const Letterbox& box, Vec2 windowSize) {
    auto mouse = [&](int x, int y) {
        return box.toReference({static_cast<float>(x), static_cast<float>(y)});
    };
    // SDL gives touches as fractions of the window, so 0.5 across a window 800 points wide becomes
    // 400 before the letterbox maps it.
    auto touch = [&](float x, float y) {
        return box.toReference({x * windowSize.x, y * windowSize.y});
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.queueDown(mouse(e.button.x, e.button.y));
            else
                input.queueUp(mouse(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.queueMove(mouse(e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN:
            if (finger_) return false;
            finger_ = e.tfinger.fingerId;
            input.queueDown(touch(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // With no finger down the empty optional equals no id, so a stray move or lift is
            // refused too.
            if (finger_ != e.tfinger.fingerId) return false;
            if (e.type == SDL_FINGERMOTION) {
                input.queueMove(touch(e.tfinger.x, e.tfinger.y));
            } else {
                input.queueUp(touch(e.tfinger.x, e.tfinger.y));
                finger_.reset();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace engine
