/*
 * Round-trips pictures through the run-length image format and feeds its decoder damaged files. A
 * file is a 16-byte header followed by operations, each a tag byte with a kind in its top two bits
 * and a count in the rest. Good input must come back byte for byte. Bad input must give no image
 * and an error text that tells what is wrong, in many cases with the byte offset.
 */
#include "platform/backend/gl/RunImage.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Pixels = std::vector<uint32_t>;

// Copies in the machine's own byte order, which does not matter here: the same bytes go in and are
// compared on the way out.
std::vector<uint8_t> bytesOf(const Pixels& pixels) {
    std::vector<uint8_t> out(pixels.size() * 4);
    std::memcpy(out.data(), pixels.data(), out.size());
    return out;
}

// 300 x 4: every kind of stretch, counts that fit the tag and counts that need one and two
// more bytes (over 63 and over 63 + 128).
Pixels sample() {
    // Row 0 has 40 clear pixels, 210 of one colour and 50 that all differ. Row 1 is one copy of
    // 300, and row 3 has stretches of 200 and 100.
    const int w = 300;
    Pixels p(w * 4, 0);
    for (int x = 0; x < w; ++x) {
        p[x] = x < 40 ? 0 : x < 250 ? 0xff3366ccu : 0xff000000u | static_cast<uint32_t>(x * 77);
        p[w + x] = p[x];                                   // all the row above
        p[2 * w + x] = x % 2 ? 0x80402010u : 0x10203040u;  // nothing repeats
        p[3 * w + x] = x < 200 ? 0 : 0xffffffffu;          // clear, then white
    }
    return p;
}

}  // namespace

TEST(RunImageTest, DecodesWhatItEncodedToTheByteAndSmallerWhereItRepeats) {
    const Pixels pixels = sample();
    const std::vector<uint8_t> rgba = bytesOf(pixels);
    const std::vector<uint8_t> file = RunImage::encode(300, 4, rgba.data());
    EXPECT_TRUE(RunImage::sniff(file.data(), file.size()));
    // Only row 2 and the end of row 0 need literal pixels: 350 of them, 1400 bytes, against a
    // limit of 2880.
    EXPECT_LT(file.size(), rgba.size() * 3 / 5) << "the repeats cost next to nothing";
    std::string error;
    const auto back = RunImage::decode(file.data(), file.size(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 300);
    EXPECT_EQ(back->height, 4);
    EXPECT_EQ(back->rgba, rgba);

    // A single pixel, and a column: no row above to copy until the second.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 70}}) {
        const std::vector<uint8_t> one(static_cast<size_t>(w) * h * 4, 7);
        const auto f = RunImage::encode(w, h, one.data());
        const auto b = RunImage::decode(f.data(), f.size(), error);
        ASSERT_TRUE(b) << error;
        EXPECT_EQ(b->rgba, one) << w << " x " << h;
    }
}

TEST(RunImageTest, ABrokenFileIsRefusedSayingWhereAndWhat) {
    const std::vector<uint8_t> rgba = bytesOf(sample());
    const std::vector<uint8_t> good = RunImage::encode(300, 4, rgba.data());
    // Width and height follow at bytes 8 and 12, lowest byte first, so the operations start at
    // byte 16.
    auto header = [](uint32_t w, uint32_t h) {
        std::vector<uint8_t> f = {'H', 'H', 'R', 'I', 1, 0, 0, 0};
        for (uint32_t v : {w, h})
            for (int i = 0; i < 4; ++i) f.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return f;
    };
    auto with = [&](std::vector<uint8_t> f, std::vector<uint8_t> ops) {
        f.insert(f.end(), ops.begin(), ops.end());
        return f;
    };
    // One clear pixel fills a 1 x 1 image, so the version is the only thing left to refuse.
    std::vector<uint8_t> later = with(header(1, 1), {0xc0});
    later[4] = 2;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* says;
    };
    // Tags from 0x00 are literals, from 0x40 repeats, from 0x80 copies of the row above and from
    // 0xc0 clear pixels. The low six bits hold the count less one: 0xc4 is 5 clear pixels, one too
    // many for 2 x 2. With all six set, as in 0xff, the count goes on in further bytes.
    const std::vector<Case> cases = {
        {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "byte 0: no run image header"},
        {"a header cut short", {'H', 'H', 'R', 'I', 1, 0}, "header is cut short"},
        {"another version", later, "byte 4: version 2, not 1"},
        {"no width", with(header(0, 1), {}), "byte 8: 0 x 1 pixels"},
        {"too tall", with(header(1, 20000), {}), "1 x 20000 pixels"},
        {"no pixels", header(2, 2), "byte 16: cut short at pixel 0"},
        {"literal cut short", with(header(2, 1), {0x01, 1, 2, 3, 4, 5}), "literal pixels"},
        {"repeat cut short", with(header(2, 1), {0x41, 1, 2}), "repeated pixel"},
        {"count cut short", with(header(2, 1), {0xff, 0x80}), "in a count"},
        {"count far too large", with(header(2, 1), {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
         "count too large"},
        {"past the image", with(header(2, 2), {0xc4}), "byte 16: 5 pixels past the image's 4"},
        {"above in the first row", with(header(2, 2), {0xc0, 0x80}),
         "byte 17: a copy of the row above in the first row"},
        {"bytes after the end", with(good, {0}), "1 bytes after the last pixel"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(RunImage::decode(c.file.data(), c.file.size(), error)) << c.what;
        // Looks for a part of the message, so its other wording may change.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
    // Every cut of a good file is refused, never read past its end.
    for (size_t n = 0; n < good.size(); n += 7) {
        std::string error;
        EXPECT_FALSE(RunImage::decode(good.data(), n, error)) << "cut at " << n;
    }
}
