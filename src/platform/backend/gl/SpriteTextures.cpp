/*
 * Turns a sprite into an atlas page and texture coordinates, reading its image file the first time
 * it is needed. picture asks image, which looks in images_ by file name and scale and otherwise
 * calls read; that takes pixels prefetch left in prefetched_ or decodes the file itself, then
 * premultiplies, makes room and adds the page. prefetch decodes several files at once and is meant
 * to run before the sprites are drawn. Its threads only decode: the atlas and the maps are changed
 * on the calling thread.
 */
#include "platform/backend/gl/SpriteTextures.hpp"

#include <algorithm>
#include <atomic>
#include <set>
#include <system_error>
#include <thread>

#include "platform/backend/gl/FileBytes.hpp"
#include "platform/backend/gl/PngImage.hpp"
#include "platform/backend/gl/RunImage.hpp"
#include "platform/render/Sprite.hpp"

namespace engine {

namespace {
constexpr float kInset = 0.5f;
constexpr std::string_view kOneX = "@1x.";

bool endsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Where "@1x." starts in a packed page's name, just before its extension ("units_0@1x.rli"),
// else npos.
size_t oneXAt(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t at = dot == std::string::npos || dot < 3 ? std::string::npos : dot - 3;
    return at != std::string::npos && file.compare(at, kOneX.size(), kOneX) == 0
               ? at
               : std::string::npos;
}

// Decoding threads at most: pages are a few milliseconds each, and a scene's first frame reads
// up to about ten.
constexpr size_t kDecoders = 4;

// A run image (the art build's pages) or a PNG, told apart by their first bytes.
template <class Pixels>
std::optional<Pixels> decodeEither(const uint8_t* bytes, size_t size, std::string& error) {
    // Once the first bytes match, PNG is not tried, so the error speaks of the format the file
    // claims to be.
    if (RunImage::sniff(bytes, size)) {
        if (auto image = RunImage::decode(bytes, size, error))
            return Pixels{image->width, image->height, std::move(image->rgba)};
    } else if (auto image = PngImage::decode(bytes, size, error)) {
        return Pixels{image->width, image->height, std::move(image->rgba)};
    }
    return std::nullopt;
}

// Adding 127 before the division rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
// Alpha 255 leaves a colour as it was, and alpha itself is not changed.
void premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}
}  // namespace

SpriteTextures::SpriteTextures(TextureAtlas& atlas, std::string contentDir, Reporter report)
    : atlas_(atlas), contentDir_(std::move(contentDir)), report_(std::move(report)) {}

std::optional<SpriteTextures::Loaded> SpriteTextures::read(const std::string& file,
                                                           bool premultiplied, int scale) {
    const std::string path = pathOf(file);
    if (endsWith(file, ".svg")) {
        if (report_)
            report_("render: " + path +
                    ": SVG is drawn only once the art build packed it (put it under the "
                    "content's art folder, docs/art.md); its sprites are drawn flat");
        return std::nullopt;
    }
    std::string error;
    std::optional<Pixels> image;
    // Prefetched pixels are moved out and their entry dropped, so they serve one read.
    if (auto it = prefetched_.find(path); it != prefetched_.end()) {
        image = std::move(it->second);
        prefetched_.erase(it);
    } else {
        image = decodeFile(path, error, decodeEither<Pixels>);
    }
    if (!image) {
        if (report_) report_("render: " + path + ": " + error + "; its sprites are drawn flat");
        return std::nullopt;
    }
    if (!premultiplied) premultiply(image->rgba);
    // Room is made before the page is added, and the size is taken before the pixels are moved
    // away on the next line.
    makeRoom(image->rgba.size());
    return Loaded{atlas_.add(image->width, image->height, std::move(image->rgba)), scale};
}

// A budget of 0 means no limit. With 96 MiB and a new page of 16 MiB the atlas is trimmed towards
// 80; a page larger than the budget asks for 0 instead of wrapping. Images on a page that went are
// forgotten, under either scale, so their next use reads the file again. Entries of failed files
// stay.
void SpriteTextures::makeRoom(size_t bytes) {
    if (budget_ == 0) return;
    for (int page : atlas_.trim(budget_ > bytes ? budget_ - bytes : 0, keepFrames_)) {
        std::erase_if(images_, [page](const auto& entry) {
            return entry.second && entry.second->region.page == page;
        });
    }
}

std::string SpriteTextures::pathOf(const std::string& file) const {
    const bool ownPath = !file.empty() && file.front() == '/';
    return contentDir_.empty() || ownPath ? file : contentDir_ + "/" + file;
}

std::string SpriteTextures::fileAt(const std::string& image, int scale) const {
    std::string file = image;
    // Scale 2 may be asked only for a name with the "@1x." tag: npos + 1 is 0, and the name's
    // first character would be overwritten. scaleOf keeps to this.
    if (scale == 2) file[oneXAt(image) + 1] = '2';
    return file;
}

void SpriteTextures::prefetch(const std::vector<const Sprite*>& sprites) {
    // Pixels left from the last call that nothing drew are let go here.
    prefetched_.clear();
#ifndef __EMSCRIPTEN__
    // A set, since many sprites share a page and each file should be decoded once.
    std::set<std::string> wanted;
    for (const Sprite* s : sprites) {
        const int scale = scaleOf(s->image());
        if (images_.count(std::pair{s->image(), scale}) || endsWith(s->image(), ".svg")) continue;
        wanted.insert(pathOf(fileAt(s->image(), scale)));
    }
    if (wanted.size() < 2) return;  // one is read as it is drawn
    const std::vector<std::string> paths(wanted.begin(), wanted.end());
    std::vector<std::optional<Pixels>> out(paths.size());
    // Each thread takes the next index from the counter and writes only that element of out, which
    // is already at full size, so no lock is needed.
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::string error;  // a file that fails is read again when drawn, and reported then
        for (size_t i; (i = next++) < paths.size();)
            out[i] = decodeFile(paths[i], error, decodeEither<Pixels>);
    };
    std::vector<std::thread> helpers;
    try {
        // Starts at 1 because the calling thread works too: ten files get three helpers and the
        // caller.
        for (size_t i = 1; i < std::min(paths.size(), kDecoders); ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: fewer hands, the same work.
    }
    work();
    // The helpers use locals of this function by reference, so they must end before out is read
    // and before it returns.
    for (std::thread& t : helpers) t.join();
    for (size_t i = 0; i < paths.size(); ++i)
        if (out[i]) prefetched_.emplace(paths[i], std::move(*out[i]));
#else
    (void)sprites;
#endif
}

int SpriteTextures::scaleOf(const std::string& file) const {
    return oneXAt(file) != std::string::npos ? scale_ : 1;
}

// Looks without loading; a file that failed and one not yet read both give nothing.
std::optional<int> SpriteTextures::pageIfLoaded(const Sprite& sprite) const {
    const auto it = images_.find(std::pair{sprite.image(), scaleOf(sprite.image())});
    if (it == images_.end() || !it->second) return std::nullopt;
    return it->second->region.page;
}

const std::optional<SpriteTextures::Loaded>& SpriteTextures::image(const std::string& file,
                                                                   bool premultiplied, int scale) {
    if (auto it = images_.find(std::pair{file, scale}); it != images_.end()) return it->second;
    std::optional<Loaded> loaded;
    // The entry is filed under the scale asked for, but Loaded keeps the scale of the page that
    // was found, 1 after a fallback.
    if (scale == 2) {
        loaded = read(fileAt(file, 2), premultiplied, 2);
        // Without its twin the 1x page serves, read once for both scales.
        if (!loaded) loaded = image(file, premultiplied, 1);
    } else {
        loaded = read(file, premultiplied, 1);
    }
    // A failure is stored too, as an empty entry, so the file is not read and reported again at
    // each draw.
    return images_.emplace(std::pair{file, scale}, loaded).first->second;
}

std::optional<SpriteTextures::Picture> SpriteTextures::picture(const Sprite& sprite) {
    const std::string& file = sprite.image();
    const auto& loaded = image(file, sprite.premultiplied(), scaleOf(file));
    if (!loaded) return std::nullopt;
    // Half a pixel in from the rectangle's edges: filtering at the edge of a sprite cut from a
    // sheet would otherwise blend in its neighbour's pixels.
    const PixelRect r = sprite.rect();
    // The sprite's rectangle is in 1x pixels, so it is multiplied by the scale of the page in
    // hand: x = 10, w = 32 on a 2x page become 20.5 and 63.
    const auto k = static_cast<float>(loaded->scale);
    return Picture{
        loaded->region.page,
        atlas_.uv(loaded->region, static_cast<float>(r.x) * k + kInset,
                  static_cast<float>(r.y) * k + kInset, static_cast<float>(r.w) * k - 2 * kInset,
                  static_cast<float>(r.h) * k - 2 * kInset)};
}

}  // namespace engine
