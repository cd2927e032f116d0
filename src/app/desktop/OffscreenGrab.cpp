// The console's `screenshot`: a GL context of its own for one frame, on SDL's offscreen
// driver where Mesa offers one (no display needed), else on the display (Xvfb in tests).
#include <SDL.h>

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/FrameGrab.hpp"
#include "app/desktop/FontFile.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/backend/sdl/SdlGlWindow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"

namespace desktop {

namespace {

// SDL's video on one driver (none: SDL's own choice) for the length of a grab; the hint the
// caller had is put back.
class SdlVideoOn {
  public:
    explicit SdlVideoOn(const char* driver) {
        if (const char* had = SDL_GetHint(SDL_HINT_VIDEODRIVER)) previous_ = had;
        if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!ok_) error_ = SDL_GetError();
    }
    ~SdlVideoOn() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (previous_)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, previous_->c_str());
        else
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    std::optional<std::string> previous_;
    bool ok_ = false;
    std::string error_;
};

bool drawInto(engine::World& world, const std::string& contentDir, const std::string& file,
              int width, int height, std::string& error) {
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
        engine::GlRenderBackend gl(window->gl(), world, {contentDir, fontFile(contentDir), report});
        gl.setDrawableSize(width, height);
        gl.draw(world.system<engine::Renderer>().drawList(false), engine::Camera::main(world));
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
          int height, std::string& error) {
    std::string why;
    for (const char* driver : {"offscreen", static_cast<const char*>(nullptr)}) {
        SdlVideoOn video(driver);
        if (!video.ok()) {
            why += std::string(why.empty() ? "" : "; ") + (driver ? driver : "display") + ": " +
                   video.error();
            continue;
        }
        std::string failed;
        if (drawInto(world, contentDir, file, width, height, failed)) return true;
        // A context that draws but cannot write the file will not do better elsewhere.
        if (failed.rfind("cannot write", 0) == 0) {
            error = failed;
            return false;
        }
        why += std::string(why.empty() ? "" : "; ") + (driver ? driver : "display") + ": " + failed;
    }
    error = "no GL context (" + why + ")";
    return false;
}

[[maybe_unused]] const bool kInstalled = (app::setFrameGrab(&grab), true);

}  // namespace

}  // namespace desktop
