#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/console/ScriptConsole.hpp"
#include "platform/backend/gl/PngImage.hpp"

using namespace engine;
namespace fs = std::filesystem;

// The GL driver keeps a few allocations to the end, past LeakSanitizer's reach: this program
// turns leak checks off (DesktopAppTest).

namespace {

// The game's gallery scene on its packed art, shot by the console as a script would.
class ScreenshotCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir);
        console.loadContent("content");
    }
    void TearDown() override { fs::remove_all(dir); }
    bool run(const std::string& line) { return console.runLine(line, ++number); }

    fs::path dir = fs::temp_directory_path() / ("screenshot-" + std::to_string(::getpid()));
    std::ostringstream out;
    console::ScriptConsole console{out};
    int number = 0;
};

TEST_F(ScreenshotCommandTest, WritesThePngOfTheCurrentFrameAtTheSizeAsked) {
    ASSERT_TRUE(run("load 200")) << out.str();
    // The pipeline's test square (fill #3f7fbf), wherever the gallery put it, moved to the
    // free bottom-left corner on top of everything.
    for (const char* line :
         {"frames 1", "set Gallery/PipelineSquare.active true",
          "set Gallery/PipelineSquare.position -8 -5.2 0",
          "set Gallery/PipelineSquare:SpriteRenderer.sortingOrder 100", "frames 2"})
        ASSERT_TRUE(run(line)) << out.str();
    const std::string file = (dir / "gallery.png").string();
    if (!run("screenshot " + file + " 640 360")) {
        if (out.str().find("no GL context") != std::string::npos) GTEST_SKIP() << out.str();
        FAIL() << out.str();
    }
    EXPECT_NE(out.str().find("screenshot " + file + " 640 x 360"), std::string::npos) << out.str();
    std::string error;
    const auto shot = PngImage::load(file, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 640);
    EXPECT_EQ(shot->height, 360);
    // The square's art went through the build and its packed page reached the screen.
    const uint8_t* px = &shot->rgba[(345u * 640 + 49) * 4];
    EXPECT_NEAR(px[0], 0x3f, 12);
    EXPECT_NEAR(px[1], 0x7f, 12);
    EXPECT_NEAR(px[2], 0xbf, 12);
}

TEST_F(ScreenshotCommandTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    ASSERT_TRUE(run("load 200")) << out.str();
    EXPECT_FALSE(run("screenshot " + (dir / "no" / "such" / "x.png").string() + " 64 36"));
    if (out.str().find("no GL context") != std::string::npos) GTEST_SKIP() << out.str();
    EXPECT_NE(out.str().find("cannot write"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("x.png"), std::string::npos) << out.str();
}

}  // namespace
