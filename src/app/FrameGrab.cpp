#include "app/FrameGrab.hpp"

namespace app {

namespace {
// Set once, by a static registration in the desktop backend.
FrameGrab& installed() {
    static FrameGrab grab = nullptr;
    return grab;
}
}  // namespace

FrameGrab frameGrab() {
    return installed();
}

void setFrameGrab(FrameGrab grab) {
    installed() = grab;
}

}  // namespace app
