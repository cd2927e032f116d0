/*
 * Reads a point in either screen or world space and returns it in the space the caller needs. Both
 * public functions share readPoint(), which only parses, and convert afterwards.
 */
#include "app/console/Points.hpp"

#include "app/console/Args.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/render/Camera.hpp"

namespace console {

namespace {

struct Point {
    engine::Vec2 at;
    bool world = false;
};

Point readPoint(Args& args) {
    Point p;
    p.at.x = static_cast<float>(args.number("x"));
    p.at.y = static_cast<float>(args.number("y"));
    p.world = args.take("world");
    args.finish();
    return p;
}

const engine::Camera& mainCamera(ScriptConsole& console) {
    const engine::Camera* cam = engine::Camera::main(console.world());
    if (!cam) throw ScriptError("no active camera to convert the point");
    return *cam;
}

}  // namespace

engine::Vec2 readScreenPoint(ScriptConsole& console, Args& args) {
    const Point p = readPoint(args);
    // The camera is looked up only in the branch that converts, so a point already in screen
    // pixels works in a scene without a camera.
    return p.world ? mainCamera(console).worldToScreen(engine::Vec3(p.at)) : p.at;
}

engine::Vec2 readWorldPoint(ScriptConsole& console, Args& args) {
    const Point p = readPoint(args);
    return p.world ? p.at : mainCamera(console).screenToWorld(p.at).xy();
}

}  // namespace console
