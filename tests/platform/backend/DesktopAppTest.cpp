#include <gtest/gtest.h>

#ifdef HILLHOLD_HAVE_SDL

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/desktop/DesktopApp.hpp"
#include "platform/backend/gl/PngImage.hpp"

using namespace engine;
namespace fs = std::filesystem;

// The GL driver and SDL keep a few allocations to the end, from libraries already unloaded by
// the time LeakSanitizer looks, so it can neither name nor suppress them: no leak check in this
// executable. The engine code it runs is leak-checked by every other test.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace {

const fs::path kShowcase = "tests/platform/backend/showcase";

// The desktop app on SDL's offscreen driver (a GL context without a display, where Mesa offers
// one), so the whole path from content to pixels runs headless. Skips where no context can be
// had.
class DesktopAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        fs::remove_all(dir);
    }
    desktop::DesktopApp::Status run(const fs::path& content, long long frames) {
        desktop::DesktopOptions o;
        o.contentDir = content.string();
        o.dataDir = (dir / "data").string();
        o.frames = frames;
        o.screenshot = (dir / "shot.png").string();
        return desktop::DesktopApp(o).run(out, err);
    }

    fs::path dir = fs::temp_directory_path() / ("desktop-app-" + std::to_string(::getpid()));
    std::ostringstream out, err;
};

struct Probe {
    const char* what;
    int x, y;     // screenshot pixels of the 1280 x 720 window
    int r, g, b;  // expected colour
};

TEST_F(DesktopAppTest, DrawsTheSceneAndItsUiIntoTheWindow) {
    const auto status = run(kShowcase, 3);
    if (status == desktop::DesktopApp::kNoWindow) GTEST_SKIP() << err.str();
    ASSERT_EQ(status, desktop::DesktopApp::kClosed) << err.str();
    std::string error;
    const auto shot = PngImage::load((dir / "shot.png").string(), error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);

    // Where the showcase scene puts things (camera height 10 units: 72 pixels a unit).
    const Probe probes[] = {
        {"sky behind everything", 640, 250, 29, 35, 48},
        {"flat ground quad from SVG art, tinted", 640, 700, 84, 140, 69},
        {"castle wall from the PNG sheet", 129, 440, 140, 133, 119},
        {"the filled part of the life bar", 100, 33, 217, 38, 26},
        {"the empty part shows the bar behind", 333, 33, 64, 13, 13},
    };
    for (const Probe& p : probes) {
        const uint8_t* px = &shot->rgba[(static_cast<size_t>(p.y) * 1280 + p.x) * 4];
        EXPECT_NEAR(px[0], p.r, 6) << p.what;
        EXPECT_NEAR(px[1], p.g, 6) << p.what;
        EXPECT_NEAR(px[2], p.b, 6) << p.what;
    }
}

TEST_F(DesktopAppTest, BadContentStopsBeforeAWindowOpens) {
    fs::create_directories(dir / "bad");
    std::ofstream(dir / "bad" / "manifest.json") << "{\"scenes\": 3}";
    EXPECT_EQ(run(dir / "bad", 1), desktop::DesktopApp::kContentError);
    EXPECT_NE(err.str().find("manifest.json"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "shot.png"));
}

}  // namespace

#else

TEST(DesktopApp, NeedsSdl) {
    GTEST_SKIP() << "built without SDL2";
}

#endif
