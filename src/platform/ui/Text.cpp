/*
 * Estimates a label's size from character counts and chooses its font size. shownFontSize()
 * returns the fixed size unless best fit is on; then bestFitSize() measures candidates with
 * estimateSize() until one fits.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/reflect/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .field("alignment", &Text::alignment,
               {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});

namespace {
constexpr float kCharWidth = 0.55f;  // of the font size
}

Vec2 Text::estimateSize(std::string_view text, float size) {
    // Starting at one line makes empty text zero wide but still one line high.
    int lines = 1, column = 0, longest = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            ++lines;
            column = 0;
        } else if ((ch & 0xC0) != 0x80) {  // count characters, not UTF-8 continuation bytes
            longest = std::max(longest, ++column);
        }
    }
    // "abc\nde" at size 20 needs 0.55 * 20 * 3 = 33 by 40.
    return {kCharWidth * size * static_cast<float>(longest), size * static_cast<float>(lines)};
}

int Text::bestFitSize(std::string_view text, Vec2 box, int minSize, int maxSize) {
    // minSize is never measured: it is the answer when nothing larger fits, even if it overflows
    // the box.
    for (int s = maxSize; s > minSize; --s) {
        const Vec2 need = estimateSize(text, static_cast<float>(s));
        if (need.x <= box.x && need.y <= box.y) return s;
    }
    return minSize;
}

int Text::shownFontSize() const {
    if (!resizeTextForBestFit) return fontSize;
    const RectTransform* rt = rectTransform();
    if (!rt) return resizeTextMaxSize;
    // size() leaves scales out, so scaling the object does not change the font size chosen.
    return bestFitSize(text, rt->size(), resizeTextMinSize, resizeTextMaxSize);
}

}  // namespace engine
