/*
 * Covers the search for the largest font size whose text fits a box, first through the static
 * function alone and then through a component, where the rectangle, the limits and the best-fit
 * switch can change between reads. A last test checks that the reflected alignment names line up
 * with the enum.
 */
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace uitest;

namespace {

TEST(TextFit, LargestSizeThatFitsTheBox) {
    struct Case {
        const char* name;
        const char* text;
        Vec2 box;
        int min, max, expect;
    };
    // Ten characters are 5.5 x the size wide; a line is the size tall.
    const Case cases[] = {
        {"width decides", "abcdefghij", {112, 100}, 10, 40, 20},
        {"height decides", "ab", {1000, 25}, 10, 40, 25},
        {"lines stack", "ab\ncd", {1000, 50}, 10, 40, 25},
        {"longest line decides", "abcdefghij\nab", {112, 100}, 10, 40, 20},
        {"capped by the largest size", "abcdefghij", {112, 100}, 10, 15, 15},
        {"nothing fits: the smallest size", "abcdefghij", {11, 100}, 10, 40, 10},
        {"characters, not bytes",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         {56, 100},
         10,
         40,
         20},
        {"empty text takes the largest", "", {0, 40}, 10, 40, 40},
    };
    // For the first row, size 20 makes ten characters 110 wide, which fits 112, while 21 needs
    // 115.5. The accented row holds five characters in ten bytes: 20 gives 55 of the 56 allowed,
    // whereas counting bytes would stop at 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::bestFitSize(c.text, c.box, c.min, c.max), c.expect);
    }
}

using TextTest = UiFixture;

TEST_F(TextTest, ShownSizeFollowsBestFitAndTheRect) {
    GameObject& go = box("Label", {0, 0, 112, 100});
    Text& t = go.addComponent<Text>();
    t.text = "abcdefghij";
    t.fontSize = 33;
    EXPECT_EQ(t.shownFontSize(), 33);
    t.resizeTextForBestFit = true;
    EXPECT_EQ(t.shownFontSize(), 20);
    t.resizeTextMaxSize = 12;  // game code lowers the largest automatic size
    EXPECT_EQ(t.shownFontSize(), 12);
    t.resizeTextMaxSize = 40;
    // Width 224 would allow 224 / 5.5 = 40.7, so the result now rests at the maximum of 40.
    go.getComponent<RectTransform>()->sizeDelta = {224, 100};
    EXPECT_EQ(t.shownFontSize(), 40);
    // A scale on the object does not change the fitted size: it scales the drawing.
    go.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(t.shownFontSize(), 40);
}

TEST_F(TextTest, AlignmentIsWrittenByName) {
    const FieldInfo* f = Registry::instance().find("Text")->field("alignment");
    ASSERT_NE(f, nullptr);
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(f->type.enumNames.size(), 9u);
    EXPECT_EQ(f->type.enumNames.front(), "UpperLeft");
    EXPECT_EQ(f->type.enumNames[static_cast<int>(TextAnchor::MiddleCenter)], "MiddleCenter");
    EXPECT_EQ(f->type.enumNames.back(), "LowerRight");
    // Inherited from Graphic.
    EXPECT_NE(Registry::instance().find("Text")->field("raycastTarget"), nullptr);
}

}  // namespace
