// Draw calls of several textures give the same pixels as a texture a call: the game's gallery
// (every sprite of every packed page at once) drawn through the real GL backend on SDL's
// offscreen driver, with one, two and eight textures a call.
#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/ScriptConsole.hpp"
#include "app/desktop/FontFile.hpp"
#include "platform/backend/gl/GlRenderBackend.hpp"
#include "platform/backend/sdl/SdlGlWindow.hpp"
#include "platform/backend/sdl/SdlVideoOn.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

// The GL driver keeps a few allocations to the end, past LeakSanitizer's reach: this program
// turns leak checks off (DesktopAppTest).

namespace {

TEST(GlBatching, CallsOfSeveralTexturesDrawTheSamePixelsAsATextureACall) {
    std::ostringstream out;
    console::ScriptConsole console(out);
    console.loadContent("content");
    int line = 0;
    for (const char* command : {"load 200", "frames 2"})
        ASSERT_TRUE(console.runLine(command, ++line)) << out.str();
    World& world = console.world();

    SdlVideoOn video("offscreen");
    if (!video.ok()) GTEST_SKIP() << "no offscreen video: " << video.error();
    std::unique_ptr<SdlGlWindow> window;
    try {
        window = std::make_unique<SdlGlWindow>("batching", 960, 540);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no GL context: " << e.what();
    }
    const auto items = world.system<Renderer>().drawList(false);
    struct Drawn {
        int calls = 0, units = 0;
        std::vector<uint8_t> pixels;
    };
    auto draw = [&](int units) {
        GlRenderBackend gl(window->gl(), world,
                           {"content", desktop::fontFile("content"), {}, units});
        gl.setDrawableSize(960, 540);
        gl.draw(items, Camera::main(world));
        Drawn d{gl.drawCalls(), gl.textureUnits(), {}};
        int w = 0, h = 0;
        d.pixels = gl.readPixels(w, h);
        return d;
    };
    const Drawn one = draw(1), two = draw(2), eight = draw(8);
    ASSERT_EQ(one.units, 1);
    ASSERT_EQ(two.units, 2);
    EXPECT_GT(one.calls, 2) << "the gallery spans several pages";
    EXPECT_LT(two.calls, one.calls) << one.calls << " calls with one texture";
    EXPECT_LE(eight.calls, two.calls);
    EXPECT_TRUE(two.pixels == one.pixels) << "two textures a call";
    EXPECT_TRUE(eight.pixels == one.pixels) << eight.units << " textures a call";
}

}  // namespace

#endif
