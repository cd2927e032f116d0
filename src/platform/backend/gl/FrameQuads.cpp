/*
 * Builds the list of textured quads for one frame, in clip space from -1 to 1. A build first marks
 * the atlas pages in use and has missing pictures fetched, then adds the world's sprites and after
 * them the UI graphics, so that later quads lie on top. Sprites are placed relative to the camera,
 * while images and glyphs go from screen pixels through one shared conversion. The batch holds the
 * result until the next build clears it.
 */
#include "platform/backend/gl/FrameQuads.hpp"

#include <string_view>

#include "platform/backend/gl/FontAtlas.hpp"
#include "platform/backend/gl/SpriteTextures.hpp"
#include "platform/backend/gl/TextureAtlas.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIEvents.hpp"

namespace engine {

namespace {

// Labels drawn without a font: a faint box where the text would be.
constexpr float kTextBoxAlpha = 0.35f;

// Gives at least one row, and a final newline gives an empty last one: "a\n" becomes "a" and "".
// The views point into the text, which must outlive them.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

}  // namespace

FrameQuads::FrameQuads(TextureAtlas& atlas, SpriteTextures& sprites, const FontAtlas& font)
    : atlas_(atlas), sprites_(sprites), font_(font) {}

void FrameQuads::markDrawn(const std::vector<DrawItem>& items, const Camera* camera,
                           const std::vector<Graphic*>& graphics) {
    // Holds bare pointers into this frame's sprites, so it is refilled at each build.
    unread_.clear();
    auto mark = [this](const Sprite& s) {
        if (const auto page = sprites_.pageIfLoaded(s))
            atlas_.drawFrom(*page);
        else
            unread_.push_back(&s);
    };
    if (camera)
        for (const DrawItem& item : items)
            if (item.sprite) mark(*item.sprite);
    for (const Graphic* g : graphics)
        if (auto* image = dynamic_cast<const Image*>(g); image && image->sprite)
            mark(*image->sprite);
}

// The pages the frame draws from are marked before any new picture is read, so that room
// made for one is never theirs.
void FrameQuads::build(const std::vector<DrawItem>& items, const Camera* camera,
                       const UIEvents* ui) {
    batch_.clear();
    atlas_.beginFrame();
    // Walked once: the canvases' order is rebuilt at every call.
    const std::vector<Graphic*> graphics = ui ? ui->drawOrder() : std::vector<Graphic*>{};
    markDrawn(items, camera, graphics);
    sprites_.trim();
    sprites_.prefetch(unread_);
    if (camera)
        for (const DrawItem& item : items)
            if (item.sprite) addSprite(item, *camera);
    if (!ui) return;
    screen_ = ui->screenSize();
    // addScreenRect divides by both sizes.
    if (screen_.x <= 0 || screen_.y <= 0) return;
    for (const Graphic* g : graphics) {
        // addImage and addText use the rect transform without checking it.
        if (!g->rectTransform()) continue;
        if (auto* image = dynamic_cast<const Image*>(g))
            addImage(*image);
        else if (auto* text = dynamic_cast<const Text*>(g))
            addText(*text);
    }
}

void FrameQuads::addSprite(const DrawItem& item, const Camera& camera) {
    const Sprite& sprite = *item.sprite;
    const Vec2 size = sprite.size(), pivot = sprite.pivot();
    // Edges relative to the pivot: a width of 2 with a pivot of 0.5 runs from -1 to 1.
    const float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
    const float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
    const Vec2 eye = camera.transform().position().xy();
    const Vec2 half = camera.halfExtents();
    if (half.x <= 0 || half.y <= 0) return;
    std::array<Vec2, 4> corners{Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom},
                                Vec2{left, bottom}};
    for (Vec2& c : corners) {
        // Scale comes before rotation, so a stretched sprite turns without skewing; the position
        // is added last.
        const Vec2 world = rotateDegrees({c.x * item.scale.x, c.y * item.scale.y}, item.rotation) +
                           item.position.xy();
        // The half extents map the view's edge to 1: with the eye at 3 and a half width of 5,
        // world x 8 gives 1.
        c = {(world.x - eye.x) / half.x, (world.y - eye.y) / half.y};
    }
    if (const auto picture = sprites_.picture(sprite)) {
        // A picture read during this build was not in the atlas when markDrawn ran, so its page is
        // marked here.
        atlas_.drawFrom(picture->page);
        batch_.add(corners, picture->uv, item.color, picture->page);
    } else
        batch_.add(corners, atlas_.uv(atlas_.white()), item.color, atlas_.white().page);
}

// Pixels count down from the top left, clip space up from the centre, hence the flipped y. On an
// 800 by 600 screen, the point (200, 150) becomes (-0.5, 0.5).
void FrameQuads::addScreenRect(const Rect& r, const UvRect& uv, Color color, int page) {
    const float x0 = r.x / screen_.x * 2 - 1, x1 = (r.x + r.w) / screen_.x * 2 - 1;
    const float y0 = 1 - r.y / screen_.y * 2, y1 = 1 - (r.y + r.h) / screen_.y * 2;
    batch_.add({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, uv, color, page);
}

void FrameQuads::addImage(const Image& image) {
    Rect r = image.rectTransform()->rect();
    const float fill = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0) return;
    // A filled image is cut from the right. The width and the u range shrink by the same share, so
    // the picture is cropped, not squeezed: a fill of 0.25 leaves 50 of 200 pixels and the first
    // quarter of the texture.
    r.w *= fill;
    std::optional<SpriteTextures::Picture> picture;
    if (image.sprite) picture = sprites_.picture(*image.sprite);
    if (picture) atlas_.drawFrom(picture->page);
    UvRect uv = picture ? picture->uv : atlas_.uv(atlas_.white());
    uv.u1 = uv.u0 + (uv.u1 - uv.u0) * fill;
    addScreenRect(r, uv, image.color, picture ? picture->page : atlas_.white().page);
}

void FrameQuads::addText(const Text& text) {
    const RectTransform& rt = *text.rectTransform();
    const Rect box = rt.rect();
    if (!font_.loaded()) {
        Color faint = text.color;
        faint.a *= kTextBoxAlpha;
        addScreenRect(box, atlas_.uv(atlas_.white()), faint, atlas_.white().page);
        return;
    }
    const Canvas* canvas = rt.canvas();
    const float size =
        static_cast<float>(text.shownFontSize()) * (canvas ? canvas->scaleFactor() : 1);
    if (size <= 0 || text.text.empty()) return;
    const auto rows = lines(text.text);
    const int align = static_cast<int>(text.alignment);
    // Relies on the enum running row by row, three to a row: 5 is column 2, row 1, so middle
    // right.
    const int column = align % 3, row = align / 3;  // left/centre/right, upper/middle/lower
    const float height = size * static_cast<float>(rows.size());
    // Row 0, 1 or 2 puts none, half or all of the spare height above the text: 60 spare pixels in
    // the middle row start it 30 down. Text taller than its box makes this negative and sticks
    // out.
    float y = box.y + (box.h - height) * static_cast<float>(row) / 2;
    for (std::string_view line : rows) {
        // Each line is aligned by its own width.
        const float x =
            box.x + (box.w - font_.lineWidth(line, size)) * static_cast<float>(column) / 2;
        // The font's page needs no marking here, since loading the font pinned it.
        font_.layoutLine(line, {x, y}, size, [&](const Rect& glyph, const UvRect& uv) {
            addScreenRect(glyph, uv, text.color, font_.page());
        });
        y += size;
    }
}

}  // namespace engine
