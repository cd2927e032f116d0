#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/anim/AnimatorGraph.hpp"
#include "platform/backend/gl/RunImage.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/render/Sprite.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The game's own content with the art the build packed: loading it checks that every sprite,
// graph, clip and template that a scene or template names exists (ContentLibrary builds each
// once); this adds that every SVG made it into the packed art, at both scales.
class ContentCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            content.load("content");
        } catch (const ContentError& e) {
            FAIL() << e.what();
        }
    }
    ContentLibrary content;
};

TEST_F(ContentCheckTest, EverySvgIsAPackedSpriteOnPagesOfBothScales) {
    int svgs = 0;
    std::set<std::string> pages;
    for (const auto& f : fs::recursive_directory_iterator("content/art")) {
        if (f.path().extension() != ".svg") continue;
        ++svgs;
        const std::string name = f.path().stem().string();
        const Sprite* s = content.assets().find<Sprite>(name);
        ASSERT_TRUE(s) << f.path() << " is not a sprite of the content (is the art built?)";
        EXPECT_TRUE(s->premultiplied()) << name;
        pages.insert(s->image());
    }
    EXPECT_GT(svgs, 0);
    for (const std::string& one : pages) {
        const std::string two = one.substr(0, one.size() - 7) + "@2x.rli";
        std::string error;
        const auto a = RunImage::load(one, error), b = RunImage::load(two, error);
        ASSERT_TRUE(a && b) << one << ": " << error;
        EXPECT_EQ(b->width, 2 * a->width) << two;
        EXPECT_EQ(b->height, 2 * a->height) << two;
        EXPECT_LE(b->width, 4096) << two;
        EXPECT_LE(b->height, 4096) << two;
    }
}

TEST_F(ContentCheckTest, EveryAnimatorFrameIsASpriteOfTheSameDensity) {
    // Frames of one state that differ in size or density would jump as they play.
    for (const AnimatorGraph* g : content.assets().all<AnimatorGraph>())
        for (const auto& state : g->states)
            for (const Sprite* frame : state.clip.frames) {
                ASSERT_TRUE(frame) << g->name() << "/" << state.name;
                EXPECT_EQ(frame->pixelsPerUnit(), state.clip.frames.front()->pixelsPerUnit())
                    << g->name() << "/" << state.name << ": " << frame->name();
            }
}

}  // namespace
