#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. Lines break only at '\n'. With best fit on, the size shown is the largest from
// resizeTextMinSize to resizeTextMaxSize at which the text fits its rectangle, as estimated
// by estimateSize (no font metrics needed, so layout is the same headless and drawn).
class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;  // the largest automatic size
    TextAnchor alignment = TextAnchor::UpperLeft;

    // The size the text is drawn at.
    int shownFontSize() const;

    // Width: 0.55 of the size per character of the longest line (a fair average for a sans
    // face); height: the size per line.
    static Vec2 estimateSize(std::string_view text, float size);
    // The largest size <= maxSize that fits box, or minSize when none does.
    static int bestFitSize(std::string_view text, Vec2 box, int minSize, int maxSize);
};

}  // namespace engine
