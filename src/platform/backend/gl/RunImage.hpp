#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, top row first, stored as runs: the art build writes its pages this way because
// they decode several times faster than PNG (flat fills, outlines and clear space are long
// runs) at about the same size. The file is a header ("HHRI", version 1, width and height as
// 32-bit little-endian numbers) and then operations that fill the pixels in order, each a tag
// byte whose top two bits say what it does and whose low six bits hold the count less one
// (63: a LEB128 number follows, the count less 64):
//   0 literal: that many pixels follow, 4 bytes each
//   1 repeat: one pixel follows, repeated that many times
//   2 above: that many pixels are those of the row above
//   3 clear: that many transparent black pixels
struct RunImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    static constexpr int kMaxSide = 8192;  // twice the largest page the art build writes

    // True when the bytes start as a run image does (whatever follows).
    static bool sniff(const uint8_t* bytes, size_t size);
    // None, with why, when the file is missing or its bytes are not a whole run image.
    static std::optional<RunImage> load(const std::string& path, std::string& error);
    static std::optional<RunImage> decode(const uint8_t* bytes, size_t size, std::string& error);
    static std::vector<uint8_t> encode(int width, int height, const uint8_t* rgba);
    // Encodes and writes; false when the file cannot be written.
    static bool save(const std::string& path, int width, int height, const uint8_t* rgba);
};

}  // namespace engine
