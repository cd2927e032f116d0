/*
 * Feeds small JSON documents to loadSprites and checks either the Sprites that land in an
 * AssetLibrary or the ContentError that comes out. The third argument is a content folder: tests
 * pass an empty string when the named images need not exist, and a temporary folder when they
 * must. Errors are judged by the file name given to the loader, the slash-separated path of the
 * field and a fragment of the message. A message may be reworded as long as that fragment stays,
 * but a field path must match exactly.
 */
#include "platform/render/SpriteLoader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/services/TempDir.hpp"

using namespace engine;
using nlohmann::json;

namespace {

TEST(SpriteLoaderTest, ReadsSpritesWithFileDefaultsAndOverrides) {
    AssetLibrary lib;
    loadSprites(json::parse(R"({
        "image": "art/sheet.svg",
        "pixelsPerUnit": 64,
        "pivot": [0.5, 0],
        "sprites": {
            "walk_0": {"rect": [0, 0, 64, 128]},
            "icon": {"image": "art/icon.svg", "rect": [10, 20, 50, 25], "pivot": [0, 1],
                     "pixelsPerUnit": 100}
        }
    })"),
                "art/sprites.json", "", lib);
    const Sprite* walk = lib.find<Sprite>("walk_0");
    // Fatal on purpose: the lines below dereference the pointer.
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->image(), "art/sheet.svg");
    EXPECT_EQ(walk->rect(), (PixelRect{0, 0, 64, 128}));
    EXPECT_EQ(walk->pivot(), (Vec2{0.5f, 0}));
    // Size is the rect divided by pixels per unit. walk_0 gives no pixelsPerUnit of its own, so
    // the file's 64 applies: 64/64 = 1 wide and 128/64 = 2 high.
    EXPECT_EQ(walk->size(), (Vec2{1, 2}));

    const Sprite* icon = lib.find<Sprite>("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->image(), "art/icon.svg");
    EXPECT_EQ(icon->rect(), (PixelRect{10, 20, 50, 25}));
    EXPECT_EQ(icon->pivot(), (Vec2{0, 1}));
    // The sprite's own 100 wins over the file's 64: 50/100 = 0.5 and 25/100 = 0.25. With 64 the
    // width would come out as 0.78125.
    EXPECT_EQ(icon->size(), (Vec2{0.5f, 0.25f}));
}

TEST(SpriteLoaderTest, BadFilesNameTheFieldAndLoadNothing) {
    struct Case {
        const char* doc;
        // Path from the document root to the offending value, empty when the root itself is wrong.
        // It is compared whole, unlike the message.
        const char* field;
        const char* why;  // a part of the message
    };
    // Some rows also pin the order of checks. The third has both an unknown key and a sprites
    // value of the wrong type, and the unknown key must be reported first. In the last row b lacks
    // both image and rect, and image must be named.
    const Case cases[] = {
        {R"([1, 2])", "", "expected an object"},
        {R"({})", "sprites", "missing"},
        {R"({"sprites": [], "extra": 1})", "extra", "unknown key"},
        {R"({"sprites": []})", "sprites", "expected an object"},
        {R"({"sprites": {"a": 3}})", "sprites/a", "expected an object"},
        {R"({"sprites": {"a": {"rect": [0, 0, 1, 1]}}})", "sprites/a/image", "missing"},
        {R"({"sprites": {"a": {"image": 5, "rect": [0, 0, 1, 1]}}})", "sprites/a/image",
         "expected a string"},
        {R"({"sprites": {"a": {"image": "x.svg"}}})", "sprites/a/rect", "missing"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1]}}})", "sprites/a/rect",
         "[x, y, width, height]"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1.5, 1]}}})", "sprites/a/rect",
         "whole pixels"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 0, 1]}}})", "sprites/a/rect",
         "width, height > 0"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1, 1], "pivot": [32, 0]}}})",
         "sprites/a/pivot", "from 0 to 1"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1, 1], "pivot": "middle"}}})",
         "sprites/a/pivot", "expected [x, y]"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1, 1], "pixelsPerUnit": 0}}})",
         "sprites/a/pixelsPerUnit", "above 0"},
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1, 1], "pivt": [0, 0]}}})",
         "sprites/a/pivt", "unknown key"},
        {R"({"pixelsPerUnit": "many", "sprites": {}})", "pixelsPerUnit", "expected a number"},
        // One good sprite before the bad one must not reach the library either.
        {R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1, 1]}, "b": {}}})",
         "sprites/b/image", "missing"},
    };
    for (const Case& c : cases) {
        // A new library for each row, so the size check below counts what this document alone
        // added.
        AssetLibrary lib;
        try {
            loadSprites(json::parse(c.doc), "s.json", "", lib);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "accepted: " << c.doc;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "s.json") << c.doc;
            EXPECT_EQ(e.field(), c.field) << c.doc;
            EXPECT_NE(e.why().find(c.why), std::string::npos) << c.doc << " -> " << e.what();
        }
        EXPECT_EQ(lib.size(), 0u) << c.doc;
    }
}

TEST(SpriteLoaderTest, RejectsANameAlreadyLoaded) {
    AssetLibrary lib;
    const json doc = json::parse(R"({"sprites": {"a": {"image": "x.svg", "rect": [0, 0, 1, 1]}}})");
    // The same document is loaded under two file names, which makes the repeated sprite name the
    // one reason to refuse the second load. The error must carry the second name.
    loadSprites(doc, "one.json", "", lib);
    try {
        loadSprites(doc, "two.json", "", lib);
        ADD_FAILURE() << "loaded a second sprite named a";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "two.json");
        EXPECT_EQ(e.field(), "sprites/a");
    }
    // The refused load leaves the first sprite in place and adds nothing.
    EXPECT_EQ(lib.size(), 1u);
}

TEST(SpriteLoaderTest, ChecksImagesExistInTheContentFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("art"));
    dir.write("art/here.svg", "<svg/>");
    AssetLibrary lib;
    // Image paths are taken relative to the content folder. The stub SVG states no size, yet a
    // rect on it is accepted, so it is the presence of the file that counts here.
    loadSprites(json::parse(R"({"sprites": {"a": {"image": "art/here.svg", "rect": [0,0,1,1]}}})"),
                "s.json", dir.path(), lib);
    EXPECT_NE(lib.find<Sprite>("a"), nullptr);
    try {
        loadSprites(
            json::parse(R"({"sprites": {"b": {"image": "art/gone.svg", "rect": [0,0,1,1]}}})"),
            "s.json", dir.path(), lib);
        ADD_FAILURE() << "accepted a missing image";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field(), "sprites/b/image");
        EXPECT_NE(e.why().find("art/gone.svg"), std::string::npos);
    }
}

}  // namespace
