// The GL backend on the game's gallery (its sprites from every packed page), drawn through the
// real backend on SDL's offscreen driver: draw calls of several textures give the same pixels as
// a texture a call, and pictures added to a page already on the GPU reach it.
#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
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

class GlRenderBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        console.loadContent("content");
        run("load 200");
        run("frames 2");
        if (!video.ok()) GTEST_SKIP() << "no offscreen video: " << video.error();
        try {
            window = std::make_unique<SdlGlWindow>("backend", 960, 540);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no GL context: " << e.what();
        }
    }
    void run(const std::string& command) {
        ASSERT_TRUE(console.runLine(command, ++line)) << out.str();
    }
    std::unique_ptr<GlRenderBackend> backend(int units) {
        auto gl = std::make_unique<GlRenderBackend>(
            window->gl(), console.world(),
            GlRenderBackend::Options{"content", desktop::fontFile("content"), {}, units});
        gl->setDrawableSize(960, 540);
        return gl;
    }
    std::vector<uint8_t> draw(GlRenderBackend& gl) {
        World& world = console.world();
        gl.draw(world.system<Renderer>().drawList(false), Camera::main(world));
        int w = 0, h = 0;
        return gl.readPixels(w, h);
    }

    std::ostringstream out;
    console::ScriptConsole console{out};
    int line = 0;
    SdlVideoOn video{"offscreen"};
    std::unique_ptr<SdlGlWindow> window;
};

TEST_F(GlRenderBackendTest, CallsOfSeveralTexturesDrawTheSamePixelsAsATextureACall) {
    auto one = backend(1), two = backend(2), eight = backend(8);
    const auto pixels = draw(*one);
    ASSERT_EQ(one->textureUnits(), 1);
    ASSERT_EQ(two->textureUnits(), 2);
    EXPECT_TRUE(draw(*two) == pixels) << "two textures a call";
    EXPECT_TRUE(draw(*eight) == pixels) << eight->textureUnits() << " textures a call";
    EXPECT_GT(one->drawCalls(), 2) << "the gallery spans several pages";
    EXPECT_LT(two->drawCalls(), one->drawCalls()) << one->drawCalls() << " calls with one texture";
    EXPECT_LE(eight->drawCalls(), two->drawCalls());
}

TEST_F(GlRenderBackendTest, PicturesAddedToAPageOnTheGpuDrawAsOnAFreshOne) {
    auto gl = backend(2);
    draw(*gl);  // the first page of the gallery goes up
    run("call Gallery:Gallery.NextPage");
    run("frames 2");
    const auto later = draw(*gl);  // its new pictures go up into the pages already there
    const auto fresh = draw(*backend(2));
    // Placed elsewhere on their page, pictures filter a hair differently; a patch gone astray
    // would show whole pictures wrong.
    ASSERT_EQ(later.size(), fresh.size());
    int most = 0;
    for (size_t i = 0; i < later.size(); ++i) most = std::max(most, std::abs(later[i] - fresh[i]));
    EXPECT_LE(most, 8);
}

}  // namespace

#endif
