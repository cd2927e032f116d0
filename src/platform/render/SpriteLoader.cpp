/*
 * Builds Sprite assets from a parsed sprites document in two passes: each entry is checked and
 * made into a local list, and the library gets the list once the whole document has passed. The
 * read helpers take a fallback, so the same code reads the file-wide values and then each entry
 * with those as its defaults. A failed check leaves through JsonFields::fail(), and the helpers
 * count on it not returning.
 */
#include "platform/render/SpriteLoader.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/content/AssetLibrary.hpp"
#include "platform/render/JsonFields.hpp"
#include "platform/render/Sprite.hpp"

#ifndef __EMSCRIPTEN__
#include <filesystem>
#endif

namespace engine {

namespace {

PixelRect readRect(const JsonFields& s) {
    const auto* v = s.find("rect");
    if (!v) s.fail("rect", "missing");
    // v is dereferenced from here on, which is sound because fail() above throws when it is null.
    if (!v->is_array() || v->size() != 4 ||
        !std::all_of(v->begin(), v->end(), [](auto& n) { return n.is_number_integer(); }))
        s.fail("rect", "expected [x, y, width, height] in whole pixels, found " + v->dump());
    const PixelRect r{(*v)[0].get<int>(), (*v)[1].get<int>(), (*v)[2].get<int>(),
                      (*v)[3].get<int>()};
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0)
        s.fail("rect", "expected x, y >= 0 and width, height > 0, found " + v->dump());
    return r;
}

// The fallback comes back unchecked: it is either the built-in centre or the file-wide pivot,
// which has been through this function itself.
Vec2 readPivot(const JsonFields& s, Vec2 fallback) {
    const auto* v = s.find("pivot");
    if (!v) return fallback;
    const bool pair = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    if (!pair) s.fail("pivot", "expected [x, y] as fractions of the size, found " + v->dump());
    const Vec2 p{(*v)[0].get<float>(), (*v)[1].get<float>()};
    if (p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1)
        s.fail("pivot", "expected fractions from 0 to 1, found " + v->dump());
    return p;
}

float readPixelsPerUnit(const JsonFields& s, float fallback) {
    const float ppu = s.number("pixelsPerUnit", fallback);
    // Written as a negation so that NaN fails too. Zero must not pass, since Sprite::size()
    // divides by this: 64 pixels at 100 per unit are 0.64 units.
    if (!(ppu > 0)) s.fail("pixelsPerUnit", "expected a number above 0");
    return ppu;
}

std::string readImage(const JsonFields& s, const std::optional<std::string>& fallback,
                      const std::string& contentDir) {
    // Must come before the next line, which dereferences the fallback when the entry names no
    // image.
    if (!s.has("image") && !fallback) s.fail("image", "missing (and the file gives no default)");
    std::string image = s.has("image") ? s.string("image") : *fallback;
    // An empty name joined to contentDir is the folder itself, which exists, so the check below
    // would let it through.
    if (image.empty()) s.fail("image", "expected a file name, found an empty string");
#ifndef __EMSCRIPTEN__
    // The browser build reads content packed at build time, where this was checked already.
    if (!contentDir.empty() && !std::filesystem::exists(std::filesystem::path(contentDir) / image))
        s.fail("image", "no such file \"" + image + "\" in the content folder");
#else
    (void)contentDir;
#endif
    return image;
}

}  // namespace

void loadSprites(const nlohmann::json& doc, const std::string& file, const std::string& contentDir,
                 AssetLibrary& library, bool joinDir) {
    const JsonFields top(doc, file, "");
    top.allowOnly({"image", "pivot", "pixelsPerUnit", "premultiplied", "sprites"});
    const bool premultiplied = top.boolean("premultiplied", false);
    // File-wide defaults: most sheets share one image density and pivot.
    const auto image = top.optionalString("image");
    const Vec2 pivot = readPivot(top, {0.5f, 0.5f});
    const float ppu = readPixelsPerUnit(top, 100);

    const JsonFields sprites = top.object("sprites");
    std::vector<std::unique_ptr<Sprite>> made;
    for (const auto& [name, value] : sprites.json().items()) {
        const JsonFields s(value, file, sprites.field(name));
        // No "premultiplied" here: it is set once for the file and handed to each of its sprites.
        s.allowOnly({"image", "rect", "pivot", "pixelsPerUnit"});
        // Sprites of this document are still in the local list, so a match was in the library
        // before this call.
        if (library.find<Sprite>(name)) s.fail("", "a sprite of this name is already loaded");
        // One statement each: the first fault in file order is the one reported.
        std::string imageFile = readImage(s, image, contentDir);
        const PixelRect rect = readRect(s);
        const Vec2 p = readPivot(s, pivot);
        const float density = readPixelsPerUnit(s, ppu);
        // Joined after readImage(), which puts contentDir in front itself to test the file; done
        // earlier, the folder would be there twice.
        if (joinDir) imageFile = contentDir + "/" + imageFile;
        made.push_back(
            std::make_unique<Sprite>(name, std::move(imageFile), rect, p, density, premultiplied));
    }
    // Only a file that read whole reaches the library.
    for (auto& sprite : made) library.add(std::move(sprite));
}

}  // namespace engine
