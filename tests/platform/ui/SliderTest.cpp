/*
 * Drives a slider through queued pointer input, direct setter calls and plain field writes, and
 * compares both its value and the calls its binding makes. A press starts a drag that follows x
 * alone until the release; value changes made by dragging or setValue() reach the probe, while
 * writing the field does not.
 */
#include "platform/ui/Slider.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace uitest;

namespace {

class SliderTest : public UiFixture {
  protected:
    // 1000 pixels wide from x = 100, so a pointer at x reads (x - 100) / 1000.
    Slider& slider = [this]() -> Slider& {
        GameObject& go = box("Slider", {100, 100, 1000, 50});
        go.addComponent<Image>();
        auto& s = go.addComponent<Slider>();
        // The binding names no argument, so the new value is passed to Scale.
        s.onValueChanged = {"Target:UiProbe.Scale"};
        return s;
    }();
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheRect) {
    press({350, 120});
    EXPECT_FLOAT_EQ(slider.value, 0.25f);
    input.queueMove({600, 500});  // off the slider vertically: dragging goes on
    world.step(0.02);
    EXPECT_FLOAT_EQ(slider.value, 0.5f);
    input.queueMove({5000, 120});  // past the end
    world.step(0.02);
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    release({5000, 120});
    input.queueMove({100, 120});  // released: no longer dragging
    world.step(0.02);
    EXPECT_FLOAT_EQ(slider.value, 1.0f);
    EXPECT_EQ(calls(), "Scale 0.25, Scale 0.5, Scale 1");
}

TEST_F(SliderTest, RangeAndClamping) {
    slider.minValue = 10;
    slider.maxValue = 20;
    slider.value = 10;
    // The pointer reads (850 - 100) / 1000 = 0.75, and 10 + 0.75 * (20 - 10) = 17.5.
    tap({850, 120});
    EXPECT_FLOAT_EQ(slider.value, 17.5f);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    slider.setValue(99);
    EXPECT_FLOAT_EQ(slider.value, 20);
    slider.setValue(20);  // unchanged: nothing fires
    // -5 is clamped to 10, which differs from the current 20, so this call does fire.
    slider.setValue(-5);
    EXPECT_FLOAT_EQ(slider.value, 10);
    EXPECT_EQ(calls(), "Scale 17.5, Scale 20, Scale 10");
}

TEST_F(SliderTest, FieldWritesAndNonInteractableSlidersFireNothing) {
    slider.value = 0.4f;  // as content or the console set it
    slider.interactable = false;
    tap({900, 120});
    EXPECT_FLOAT_EQ(slider.value, 0.4f);
    EXPECT_EQ(calls(), "");
}

TEST_F(SliderTest, ABindingWithItsOwnArgumentKeepsIt) {
    slider.onValueChanged = {"Target:UiProbe.Scale", "Target:UiProbe.Count 3"};
    slider.setValue(0.5f);
    EXPECT_EQ(calls(), "Scale 0.5, Count 3");
}

}  // namespace
