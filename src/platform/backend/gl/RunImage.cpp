/*
 * Packs RGBA pixels into a list of run operations and unpacks them again. encode walks the pixels
 * in order and gathers those that no run covers into a pending literal, flushed before each run
 * and at the end so that operations stay in pixel order. decode replays them into a buffer sized
 * from the header, holding each count and read against what is left. It accepts only input whose
 * operations fill the picture exactly and end at the last byte.
 */
#include "platform/backend/gl/RunImage.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/backend/gl/FileBytes.hpp"

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'H', 'H', 'R', 'I'};
constexpr uint8_t kVersion = 1;
constexpr size_t kHeader = 16;  // magic, version, three zero bytes, width, height
enum Op : uint8_t { kLiteral = 0, kRepeat = 1, kAbove = 2, kClear = 3 };
constexpr size_t kShortest = 63;  // counts up to this fit in the tag

// Shifts rather than a memory copy, so the bytes are the same whatever the host's byte order.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t getU32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// count must be at least 1, since the tag stores one less. A repeat of 200 gives tag 0x7f, then
// 200 - 64 = 136 in groups of seven bits, low group first: 0x88 (8, with the top bit saying more
// follows) and 0x01.
void putOp(std::vector<uint8_t>& out, Op op, size_t count) {
    if (count <= kShortest) {
        out.push_back(static_cast<uint8_t>(op << 6 | (count - 1)));
        return;
    }
    out.push_back(static_cast<uint8_t>(op << 6 | kShortest));
    for (size_t rest = count - kShortest - 1;;) {
        const auto low = static_cast<uint8_t>(rest & 0x7f);
        rest >>= 7;
        out.push_back(rest ? low | 0x80 : low);
        if (!rest) break;
    }
}

// memcpy because the buffer need not be aligned for 32-bit reads. The value is only compared with
// others and with zero, so byte order does not matter.
uint32_t pixelAt(const uint8_t* rgba, size_t i) {
    uint32_t p;
    std::memcpy(&p, rgba + i * 4, 4);
    return p;
}

}  // namespace

// The size test comes first, so fewer than four bytes are never compared.
bool RunImage::sniff(const uint8_t* bytes, size_t size) {
    return size >= sizeof kMagic && std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
}

std::vector<uint8_t> RunImage::encode(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    out.insert(out.end(), {kVersion, 0, 0, 0});
    putU32(out, static_cast<uint32_t>(width));
    putU32(out, static_cast<uint32_t>(height));
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    const auto w = static_cast<size_t>(width);
    size_t literal = 0, literalFrom = 0;
    auto flush = [&] {
        if (!literal) return;
        putOp(out, kLiteral, literal);
        out.insert(out.end(), rgba + literalFrom * 4, rgba + (literalFrom + literal) * 4);
        literal = 0;
    };
    // Greedy: the longer of a run of one pixel and a stretch equal to the row above, once it
    // covers two pixels; anything else joins a literal. Each scan ends where the op taken
    // ends or sooner, so encoding stays linear.
    for (size_t i = 0; i < n;) {
        const uint32_t p = pixelAt(rgba, i);
        size_t run = 1;
        while (i + run < n && pixelAt(rgba, i + run) == p) ++run;
        size_t above = 0;
        // The first row has nothing above it, and i - w would wrap there.
        if (i >= w)
            while (i + above < n && pixelAt(rgba, i + above) == pixelAt(rgba, i + above - w))
                ++above;
        // A tie goes to the row above, which needs no pixel bytes where a repeat needs four.
        if (above >= 2 && above >= run) {
            flush();
            putOp(out, kAbove, above);
            i += above;
        } else if (run >= 2) {
            flush();
            // All four bytes must be zero. A transparent pixel that still has colour goes out as a
            // repeat, which keeps its colour.
            if (p == 0) {
                putOp(out, kClear, run);
            } else {
                putOp(out, kRepeat, run);
                out.insert(out.end(), rgba + i * 4, rgba + i * 4 + 4);
            }
            i += run;
        } else {
            if (!literal) literalFrom = i;
            ++literal;
            ++i;
        }
    }
    // Pixels gathered since the last run would be lost without this.
    flush();
    return out;
}

std::optional<RunImage> RunImage::decode(const uint8_t* bytes, size_t size, std::string& error) {
    auto fail = [&error](size_t at, const std::string& why) {
        error = "not a run image that can be read (byte " + std::to_string(at) + ": " + why + ")";
        return std::nullopt;
    };
    if (!sniff(bytes, size)) return fail(0, "no run image header");
    // sniff vouches for four bytes only, and the fields read below reach byte 15.
    if (size < kHeader) return fail(size, "the header is cut short");
    if (bytes[4] != kVersion) return fail(4, "version " + std::to_string(bytes[4]) + ", not 1");
    const uint32_t w = getU32(bytes + 8), h = getU32(bytes + 12);
    // Checked before the allocation, so a damaged header can ask for at most 8192 x 8192 x 4
    // bytes, 256 MiB.
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return fail(8, std::to_string(w) + " x " + std::to_string(h) + " pixels, not 1 to " +
                           std::to_string(kMaxSide) + " a side");
    RunImage image{static_cast<int>(w), static_cast<int>(h), {}};
    const size_t n = size_t{w} * h;
    image.rgba.resize(n * 4);
    uint8_t* out = image.rgba.data();
    size_t at = kHeader;
    // Each operation covers at least one pixel, so pos moves on every time round.
    for (size_t pos = 0; pos < n;) {
        if (at >= size) return fail(at, "cut short at pixel " + std::to_string(pos));
        const size_t opAt = at;
        const uint8_t tag = bytes[at++];
        size_t count = (tag & 0x3f) + size_t{1};
        // Only low bits of 63 give 64 here and mean that count bytes follow. For 0x88 0x01, rest
        // becomes 8 + (1 << 7) = 136 and the count 64 + 136 = 200.
        if (count > kShortest) {
            size_t rest = 0;
            for (int shift = 0;; shift += 7) {
                if (at >= size) return fail(at, "cut short in a count");
                // Shifts 0 to 28 allow five count bytes; a sixth is refused, which also bounds the
                // loop.
                if (shift > 28) return fail(at, "a count too large");
                rest |= size_t{bytes[at] & 0x7fu} << shift;
                if (!(bytes[at++] & 0x80)) break;
            }
            count = kShortest + 1 + rest;
        }
        // The writes in the cases below rely on this to stay inside the buffer.
        if (count > n - pos)
            return fail(opAt, std::to_string(count) + " pixels past the image's " +
                                  std::to_string(n - pos) + " left");
        uint8_t* dst = out + pos * 4;
        switch (static_cast<Op>(tag >> 6)) {
            case kLiteral:
                // at never passes size, so the subtraction cannot wrap.
                if (size - at < count * 4) return fail(at, "cut short in literal pixels");
                std::memcpy(dst, bytes + at, count * 4);
                at += count * 4;
                break;
            case kRepeat:
                if (size - at < 4) return fail(at, "cut short in a repeated pixel");
                for (size_t i = 0; i < count; ++i) std::memcpy(dst + i * 4, bytes + at, 4);
                at += 4;
                break;
            case kAbove:
                if (pos < w) return fail(opAt, "a copy of the row above in the first row");
                // A row apart, so pieces of at most a row never overlap.
                for (size_t done = 0; done < count;) {
                    // A count above w carries on into rows that earlier pieces have just filled:
                    // with w = 4, a count of 12 from pixel 4 copies row 0 into rows 1, 2 and 3.
                    const size_t piece = std::min<size_t>(count - done, w);
                    std::memcpy(dst + done * 4, dst + done * 4 - size_t{w} * 4, piece * 4);
                    done += piece;
                }
                break;
            case kClear:
                std::memset(dst, 0, count * 4);
                break;
        }
        pos += count;
    }
    if (at != size) return fail(at, std::to_string(size - at) + " bytes after the last pixel");
    return image;
}

std::optional<RunImage> RunImage::load(const std::string& path, std::string& error) {
    return decodeFile(path, error, &RunImage::decode);
}

bool RunImage::save(const std::string& path, int width, int height, const uint8_t* rgba) {
    const std::vector<uint8_t> bytes = encode(width, height, rgba);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test covers them
    // all.
    return static_cast<bool>(out.flush());
}

}  // namespace engine
