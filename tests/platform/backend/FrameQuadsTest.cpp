#include "platform/backend/gl/FrameQuads.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "platform/backend/gl/FontAtlas.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/backend/gl/RunImage.hpp"
#include "platform/backend/gl/SpriteTextures.hpp"
#include "platform/backend/gl/TextureAtlas.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIEvents.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A world with a camera at the origin showing 10 units of height on a 1920 x 1080 screen, a
// content folder with one 40 x 20 PNG, and the quads of the last build read back in screen or
// world terms.
class FrameQuadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir);
        // Dark on the left half, light on the right.
        PngImage png{40, 20, {}};
        for (int i = 0; i < 40 * 20; ++i)
            png.rgba.insert(png.rgba.end(), 4, i % 40 < 20 ? 50 : 200);
        ASSERT_TRUE(png.save((dir / "sheet.png").string()));
        std::ofstream((dir / "corrupt.png").string()) << "not a PNG";
        GameObject& eye = world.createObject("Camera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<Camera>();
    }
    void TearDown() override { fs::remove_all(dir); }

    SpriteRenderer& sprite(const Sprite& s, Vec3 at) {
        GameObject& go = world.createObject(s.name());
        go.transform().setPosition(at);
        auto& r = go.addComponent<SpriteRenderer>();
        r.sprite = &s;
        return r;
    }
    void build(const Camera* cam = nullptr) {
        quads.build(world.system<Renderer>().drawList(), cam ? cam : camera,
                    world.findSystem<UIEvents>());
    }
    // Corner i of quad q in world units (the camera shows +-8.889 x +-5).
    Vec2 worldCorner(size_t q, size_t i) const {
        const GlVertex& v = quads.batch().vertices()[q * 4 + i];
        return {v.x * 5 * 1920.0f / 1080, v.y * 5};
    }
    // The quad's bounds in screen pixels: x, y of the top left, then width, height.
    Rect screenRect(size_t q) const {
        const auto& v = quads.batch().vertices();
        const float x0 = (v[q * 4].x + 1) / 2 * 1920, x1 = (v[q * 4 + 2].x + 1) / 2 * 1920;
        const float y0 = (1 - v[q * 4].y) / 2 * 1080, y1 = (1 - v[q * 4 + 2].y) / 2 * 1080;
        return {x0, y0, x1 - x0, y1 - y0};
    }
    RectTransform& uiBox(const std::string& name, Rect at) {
        if (!canvas) canvas = &world.createObject("Canvas").addComponent<Canvas>();
        GameObject& go = world.createObject(name, &canvas->transform());
        auto& rt = go.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
        rt.anchoredPosition = {at.x, -at.y};
        rt.sizeDelta = {at.w, at.h};
        return rt;
    }

    fs::path dir = fs::temp_directory_path() / ("frame-quads-" + std::to_string(::getpid()));
    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> reports;
    TextureAtlas atlas{256};
    SpriteTextures textures{atlas, dir.string(),
                            [this](const std::string& m) { reports.push_back(m); }};
    FontAtlas font;
    FrameQuads quads{atlas, textures, font};
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

TEST_F(FrameQuadsTest, PlacesSpritesByPivotScaleFlipAndRotation) {
    // 1 x 0.5 units, pivot at the middle of the bottom edge.
    const Sprite s("box", "missing.png", {0, 0, 100, 50}, {0.5f, 0});
    SpriteRenderer& plain = sprite(s, {2, 1});
    SpriteRenderer& flipped = sprite(s, {-2, 1, 1});
    flipped.flipX = true;
    flipped.transform().setLocalScale({2, 2, 1});
    SpriteRenderer& turned = sprite(s, {0, -2, 2});
    turned.transform().setRotation(90);
    build();
    ASSERT_EQ(quads.batch().quadCount(), 3u);
    // Drawn back to front: larger z first.
    const size_t t = 0, f = 1, p = 2;
    (void)plain;
    expectNear(worldCorner(p, 0), {1.5f, 1.5f}, "plain top left");
    expectNear(worldCorner(p, 2), {2.5f, 1}, "plain bottom right");
    // Mirrored about the pivot: the picture's left edge is drawn on the right.
    expectNear(worldCorner(f, 0), {-1, 2}, "flipped top left of the picture");
    expectNear(worldCorner(f, 2), {-3, 1}, "flipped bottom right of the picture");
    // Turned a quarter anticlockwise about the pivot: the top of the picture points left.
    expectNear(worldCorner(t, 0), {-0.5f, -2.5f}, "turned top left");
    expectNear(worldCorner(t, 2), {0, -1.5f}, "turned bottom right");
}

TEST_F(FrameQuadsTest, FollowsTheCameraAndDrawsNoSpritesWithoutOne) {
    const Sprite s("box", "missing.png", {0, 0, 100, 100});
    sprite(s, {3, 2});
    camera->transform().setPosition({3, 2, -10});
    build();
    expectNear(worldCorner(0, 0), {-0.5f, 0.5f}, "centred on the camera");
    quads.build(world.system<Renderer>().drawList(), nullptr, nullptr);
    EXPECT_EQ(quads.batch().quadCount(), 0u);
}

TEST_F(FrameQuadsTest, TexturesSpritesWhoseImageReadsAndDrawsTheOthersFlat) {
    const Sprite right("right", "sheet.png", {20, 0, 20, 20});
    const Sprite vector("vector", "art.svg", {0, 0, 50, 50});
    const Sprite broken("broken", "corrupt.png", {0, 0, 50, 50});
    for (const Sprite* s : {&right, &vector, &broken, &right}) {
        auto& r = sprite(*s, {0, 0});
        r.color = {1, 0, 0, 0.5f};
    }
    build();
    const auto& v = quads.batch().vertices();
    ASSERT_EQ(v.size(), 16u);
    // The right half of the sheet wherever the atlas put it, half a pixel in from its edges.
    const UvRect sheet{v[0].u, v[0].v, v[2].u, v[2].v};
    EXPECT_NEAR((sheet.u1 - sheet.u0) * 256, 19, 1e-3);
    EXPECT_NEAR((sheet.v1 - sheet.v0) * 256, 19, 1e-3);
    const auto& page = atlas.page(0);
    for (float u : {sheet.u0, sheet.u1 - 1 / 256.0f}) {
        const auto x = static_cast<size_t>(u * 256), y = static_cast<size_t>(sheet.v0 * 256);
        // Read straight, stored premultiplied: 200 * 200 / 255.
        EXPECT_EQ(page.rgba[(y * 256 + x) * 4], 157) << "at u " << u;
    }
    EXPECT_EQ(v[12].u, v[0].u) << "the image is read once";
    // Flat quads keep their world size and (premultiplied) colour and sample white.
    EXPECT_NEAR(worldCorner(1, 2).x - worldCorner(1, 0).x, 0.5f, 1e-4);
    const GlVertex& flat = v[4];
    const UvRect white = atlas.uv(atlas.white());
    EXPECT_GE(flat.u, white.u0);
    EXPECT_LE(flat.u, white.u1);
    EXPECT_EQ((std::vector<int>{flat.r, flat.g, flat.a}), (std::vector<int>{128, 0, 128}));
    // An unpacked SVG and the broken PNG are each reported by name, once.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("art.svg"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("corrupt.png"), std::string::npos) << reports[1];
    build();
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FrameQuadsTest, PackedArtDrawsFromItsTwoXPageAtScaleTwoAndFallsBackWithoutOne) {
    // A packed page pair as the art build writes it (run images): 20 x 10 at 1x, its 40 x 20
    // twin; premultiplied already. And a PNG page without a twin.
    for (auto [file, w, h, value] :
         {std::tuple{"page@1x.rli", 20, 10, 60}, std::tuple{"page@2x.rli", 40, 20, 90},
          std::tuple{"lone@1x.png", 20, 10, 30}}) {
        PngImage png{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
        for (size_t i = 0; i < png.rgba.size(); ++i) png.rgba[i] = static_cast<uint8_t>(value);
        const std::string path = (dir / file).string();
        ASSERT_TRUE(path.ends_with(".png") ? png.save(path)
                                           : RunImage::save(path, w, h, png.rgba.data()));
    }
    const Sprite packed("packed", "page@1x.rli", {10, 0, 10, 10}, {0.5f, 0.5f}, 100, true);
    const Sprite lone("lone", "lone@1x.png", {0, 0, 10, 10}, {0.5f, 0.5f}, 100, true);
    sprite(packed, {0, 0});
    sprite(lone, {0, 0});
    textures.setScale(2);
    build();
    const auto& v = quads.batch().vertices();
    ASSERT_EQ(v.size(), 8u);
    // Twice the pixels of the rectangle, less the half-pixel insets; colours as stored.
    EXPECT_NEAR((v[2].u - v[0].u) * 256, 19, 1e-3);
    const auto& page = atlas.page(0);
    const auto at = [&](const GlVertex& c) {
        return page
            .rgba[(static_cast<size_t>(c.v * 256) * 256 + static_cast<size_t>(c.u * 256)) * 4];
    };
    EXPECT_EQ(at(v[0]), 90) << "the 2x twin";
    EXPECT_NEAR((v[6].u - v[4].u) * 256, 9, 1e-3) << "no twin: the 1x page";
    EXPECT_EQ(at(v[4]), 30);
    EXPECT_TRUE(reports.size() == 1u && reports[0].find("lone@2x.png") != std::string::npos)
        << "the missing twin is named";
    // The world size is the same at either scale.
    EXPECT_NEAR(worldCorner(0, 2).x - worldCorner(0, 0).x, 0.1f, 1e-4);
}

TEST_F(FrameQuadsTest, AFrameOfManyNewImagesGivesEachSpriteItsOwnPixels) {
    // More images than decoding threads, some drawn twice, all new in the first frame: each
    // sprite's quad samples its own image, which is read once.
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 7; ++i) {
        const std::string file = "flat" + std::to_string(i) + ".rli";
        std::vector<uint8_t> rgba;
        for (int p = 0; p < 16 * 8; ++p)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(20 + 30 * i), 0, 0, 255});
        ASSERT_TRUE(RunImage::save((dir / file).string(), 16, 8, rgba.data()));
        sprites.push_back(
            std::make_unique<Sprite>("flat" + std::to_string(i), file, PixelRect{0, 0, 16, 8}));
    }
    for (int i = 0; i < 9; ++i) sprite(*sprites[static_cast<size_t>(i % 7)], {0, 0});
    build();
    const auto& v = quads.batch().vertices();
    ASSERT_EQ(v.size(), 9u * 4);
    const auto& page = atlas.page(0);  // small pictures: all on the first page
    for (size_t q = 0; q < 9; ++q) {
        const GlVertex& c = v[q * 4];
        const size_t at =
            (static_cast<size_t>(c.v * 256) * 256 + static_cast<size_t>(c.u * 256)) * 4;
        EXPECT_EQ(page.rgba[at], 20 + 30 * (q % 7)) << "quad " << q;
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(FrameQuadsTest, OverTheBudgetPagesLongUndrawnGoAndAreReadAgainWhenNeeded) {
    // Two pictures too large to share the atlas's 256-pixel pages: a page of its own each.
    for (auto [file, value] : {std::pair{"a.png", 40}, std::pair{"b.png", 80}}) {
        PngImage png{300, 10, std::vector<uint8_t>(300u * 10 * 4, static_cast<uint8_t>(value))};
        ASSERT_TRUE(png.save((dir / file).string()));
    }
    const Sprite a("a", "a.png", {0, 0, 300, 10}), b("b", "b.png", {0, 0, 300, 10});
    const size_t picture = 300 * 10 * 4;
    // Room for one of them; a page stays for two frames after it was last drawn.
    textures.setBudget(atlas.bytes() + picture, 2);
    SpriteRenderer& shown = sprite(a, {0, 0});
    build();
    ASSERT_TRUE(textures.pageIfLoaded(a));
    const int first = *textures.pageIfLoaded(a);

    shown.sprite = &b;  // a is drawn no more, but only just: both stay, over the budget
    build();
    EXPECT_TRUE(textures.pageIfLoaded(a) && textures.pageIfLoaded(b));
    EXPECT_EQ(atlas.bytes(), atlas.page(0).rgba.size() + 2 * picture);
    build();
    EXPECT_TRUE(textures.pageIfLoaded(a));
    build();  // two frames on, a's page goes as the frame starts
    EXPECT_FALSE(textures.pageIfLoaded(a));
    EXPECT_TRUE(atlas.page(static_cast<size_t>(first)).free);
    EXPECT_EQ(atlas.bytes(), atlas.page(0).rgba.size() + picture);

    // Drawn again: read again, into the slot it left.
    shown.sprite = &a;
    build();
    ASSERT_TRUE(textures.pageIfLoaded(a));
    EXPECT_EQ(*textures.pageIfLoaded(a), first);
    EXPECT_EQ(atlas.page(static_cast<size_t>(first)).rgba[0], 40 * 40 / 255) << "a's pixels";
    EXPECT_EQ(quads.batch().runs()[0].textures[0], first);
}

TEST_F(FrameQuadsTest, DrawsImagesAboveSpritesAndFillsFromTheLeft) {
    const Sprite s("box", "missing.png", {0, 0, 100, 100});
    sprite(s, {0, 0});
    const Sprite pic("pic", "sheet.png", {0, 0, 40, 20});
    uiBox("Plain", {100, 50, 400, 80}).gameObject().addComponent<Image>().color = {0, 1, 0, 1};
    auto& bar = uiBox("Bar", {100, 200, 400, 80}).gameObject().addComponent<Image>();
    bar.sprite = &pic;
    bar.type = ImageType::Filled;
    bar.setFillAmount(0.25f);
    auto& hidden = uiBox("Hidden", {0, 0, 50, 50}).gameObject().addComponent<Image>();
    hidden.type = ImageType::Filled;
    hidden.setFillAmount(0);
    build();

    ASSERT_EQ(quads.batch().quadCount(), 3u)
        << "the sprite, then two images; an empty fill draws nothing";
    const Rect plain = screenRect(1), filled = screenRect(2);
    EXPECT_NEAR(plain.x, 100, 1e-2);
    EXPECT_NEAR(plain.y, 50, 1e-2);
    EXPECT_NEAR(plain.w, 400, 1e-2);
    EXPECT_NEAR(plain.h, 80, 1e-2);
    EXPECT_NEAR(filled.w, 100, 1e-2);
    const auto& v = quads.batch().vertices();
    EXPECT_NEAR((v[10].u - v[8].u) * 256, 39 / 4.0f, 1e-3) << "a quarter of the picture's width";
}

TEST_F(FrameQuadsTest, LabelsAreFaintBoxesWithoutAFont) {
    auto& label = uiBox("Label", {10, 20, 300, 60}).gameObject().addComponent<Text>();
    label.text = "Wave 3";
    label.color = {1, 1, 1, 1};
    build();
    ASSERT_EQ(quads.batch().quadCount(), 1u);
    EXPECT_NEAR(screenRect(0).w, 300, 1e-2);
    EXPECT_LT(quads.batch().vertices()[0].a, 128);
}

TEST_F(FrameQuadsTest, LaysOutLabelsByAlignmentLineByLine) {
    std::string error;
    if (!font.load(kFont, atlas, error)) GTEST_SKIP() << error;
    const Rect box{200, 100, 600, 300};
    auto& label = uiBox("Label", box).gameObject().addComponent<Text>();
    label.text = "Hill\nhold";
    label.fontSize = 50;
    const float first = font.lineWidth("Hill", 50);
    struct Case {
        TextAnchor anchor;
        float centreX, top;  // of the first line's box, screen pixels
    } const cases[] = {
        {TextAnchor::UpperLeft, box.x + first / 2, box.y},
        {TextAnchor::MiddleCenter, box.x + box.w / 2, box.y + (box.h - 100) / 2},
        {TextAnchor::LowerRight, box.x + box.w - first / 2, box.y + box.h - 100},
    };
    for (const Case& c : cases) {
        label.alignment = c.anchor;
        build();
        ASSERT_EQ(quads.batch().quadCount(), 8u) << "one quad per glyph";
        // Glyphs sit inside their advance, a few pixels in from its ends.
        const float left = screenRect(0).x, right = screenRect(3).x + screenRect(3).w;
        EXPECT_NEAR((left + right) / 2, c.centreX, 6) << static_cast<int>(c.anchor);
        // Capitals start below the top of the line by less than a third of the size.
        EXPECT_GT(screenRect(0).y, c.top) << static_cast<int>(c.anchor);
        EXPECT_LT(screenRect(0).y, c.top + 50 / 3.0f) << static_cast<int>(c.anchor);
        // The second line starts one size lower ('h' and 'H' reach nearly the same height).
        EXPECT_NEAR(screenRect(4).y - screenRect(0).y, 50, 3);
    }
}

}  // namespace
