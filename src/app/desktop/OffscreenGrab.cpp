// The console's `screenshot`: a GL context of its own for one frame, on SDL's offscreen
// driver where Mesa offers one (no display needed), else on the display (Xvfb in tests).
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/FrameGrab.hpp"
#include "app/desktop/FontFile.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/backend/sdl/SdlGlWindow.hpp"
#include "platform/backend/sdl/SdlVideoOn.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"

namespace desktop {

namespace {

// Draws one frame in a window of its own and writes it to the file. The wording of error matters
// to grab: a message that begins with "cannot write" ends its attempts, while any other lets it go
// on to the next driver.
bool drawInto(engine::World& world, const std::string& contentDir, const std::string& file,
              int width, int height, int& drawCalls, std::string& error) {
    std::unique_ptr<engine::SdlGlWindow> window;
    try {
        window = std::make_unique<engine::SdlGlWindow>("Hillhold screenshot", width, height);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    auto report = [](const std::string& problem) { std::cerr << problem << "\n"; };
    engine::PngImage shot;
    try {
        // Lives only inside this block, so the backend is destroyed while the window still holds
        // the GL context; the pixels are kept in shot, outside it.
        engine::GlRenderBackend gl(window->gl(), world, {contentDir, fontFile(contentDir), report});
        gl.setDrawableSize(width, height);
        gl.draw(world.system<engine::Renderer>().drawList(false), engine::Camera::main(world));
        drawCalls = gl.drawCalls();
        shot.rgba = gl.readPixels(shot.width, shot.height);
    } catch (const std::runtime_error& e) {
        error = std::string("cannot draw: ") + e.what();
        return false;
    }
    if (!shot.save(file)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool grab(engine::World& world, const std::string& contentDir, const std::string& file, int width,
          int height, int& drawCalls, std::string& error) {
    std::string why;
    // The null entry stands for the display. Its cast gives both entries one type, without which
    // the braced list cannot be deduced.
    for (const char* driver : {"offscreen", static_cast<const char*>(nullptr)}) {
        // Outlives the window, which drawInto has destroyed by the time it returns.
        engine::SdlVideoOn video(driver);
        if (!video.ok()) {
            why += std::string(why.empty() ? "" : "; ") + (driver ? driver : "display") + ": " +
                   video.error();
            continue;
        }
        std::string failed;
        if (drawInto(world, contentDir, file, width, height, drawCalls, failed)) return true;
        // A context that draws but cannot write the file will not do better elsewhere.
        if (failed.rfind("cannot write", 0) == 0) {
            error = failed;
            return false;
        }
        why += std::string(why.empty() ? "" : "; ") + (driver ? driver : "display") + ": " + failed;
    }
    // Names each driver with its reason, as in "no GL context (offscreen: A; display: B)".
    error = "no GL context (" + why + ")";
    return false;
}

// Initialising this constant registers grab, so linking this code in is enough for the screenshot
// command to find it. The comma expression only supplies a value; nothing reads it.
[[maybe_unused]] const bool kInstalled = (app::setFrameGrab(&grab), true);

}  // namespace

}  // namespace desktop
