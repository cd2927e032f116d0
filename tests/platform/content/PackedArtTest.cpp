/*
 * Loads a small content folder together with a separate folder of packed sprites, and checks both
 * the sprites that come out and the errors raised when the packed side is absent or out of step
 * with the SVG sources. Each test starts with the sources alone; pack() adds the packed side, and
 * failure() turns a load into text that can be compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentError.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/render/Sprite.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A content folder whose manifest names its SVG art, and a folder of packed art beside it.
class PackedArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(content / "art" / "units");
        fs::create_directories(packed);
        std::ofstream(content / "manifest.json") << R"({"art": "art"})";
        std::ofstream(content / "art" / "units" / "Coin.svg") << "<svg/>";
    }
    void TearDown() override { fs::remove_all(root); }
    void pack() {
        std::ofstream(packed / "index.json") << R"({"sprites": ["units.sprites.json"]})";
        std::ofstream(packed / "units.sprites.json")
            << R"({"premultiplied": true, "sprites": {"Coin": {"image": "units_0@1x.png",)"
            << R"( "rect": [1, 1, 20, 20], "pivot": [0.5, 0], "pixelsPerUnit": 50}}})";
        std::ofstream(packed / "units_0@1x.png") << "page";
    }
    // Gives back the error text, or "loaded" when nothing was thrown. Only a ContentError is
    // caught, so an exception of another type fails the test by itself. Each call loads again.
    std::string failure() {
        try {
            library.load(content.string(), packed.string());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "loaded";
    }

    // The process id keeps test processes that run side by side out of each other's folders. root
    // must stay declared before content and packed, which are initialised from it.
    fs::path root = fs::temp_directory_path() / ("packed-art-" + std::to_string(::getpid()));
    fs::path content = root / "content", packed = root / "art";
    ContentLibrary library;
};

TEST_F(PackedArtTest, LoadsThePackedSpritesWithTheirPagesInTheArtFolder) {
    pack();
    ASSERT_EQ(failure(), "loaded");
    const Sprite* coin = library.assets().find<Sprite>("Coin");
    ASSERT_TRUE(coin);
    // The sprite file names its page without a folder, so the loader must have joined it to the
    // packed folder and made it absolute.
    EXPECT_EQ(fs::path(coin->image()), fs::absolute(packed / "units_0@1x.png"));
    EXPECT_TRUE(coin->premultiplied());
    EXPECT_EQ(coin->pixelsPerUnit(), 50);
}

TEST_F(PackedArtTest, ArtNotBuiltOrNotBuiltSinceAGroupCameIsReported) {
    EXPECT_NE(failure().find("manifest.json: art: no packed art found"), std::string::npos)
        << failure();
    pack();
    fs::create_directories(content / "art" / "castle");
    std::ofstream(content / "art" / "castle" / "Keep.svg") << "<svg/>";
    // The index still lists only units, so castle now has a source but no packed counterpart.
    EXPECT_NE(failure().find("\"castle\" is not packed"), std::string::npos) << failure();
    EXPECT_FALSE(library.loaded()) << "nothing half-loaded";
}

}  // namespace
