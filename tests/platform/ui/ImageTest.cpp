/*
 * Feeds amounts below, inside and above 0 to 1, plus infinity and NaN, to an image's setter and to
 * its reflected field, and expects both routes to store the same clamped number.
 */
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

TEST(ImageTest, FillAmountStaysWithinZeroToOneFromCodeAndContent) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-0.5f, 0},
                          {0, 0},
                          {0.25f, 0.25f},
                          {1, 1},
                          {1.5f, 1},
                          {std::numeric_limits<float>::infinity(), 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    World world;
    Image& img = world.createObject("Bar").addComponent<Image>();
    const FieldInfo* field = Registry::instance().find("Image")->field("fillAmount");
    ASSERT_NE(field, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Starting from 0.5, which no row expects, proves that the value read next came from this
        // write and not from the row or route before.
        img.setFillAmount(0.5f);
        img.setFillAmount(c.in);
        EXPECT_EQ(img.fillAmount(), c.out);
        img.setFillAmount(0.5f);
        ASSERT_TRUE(field->set(img, Value(c.in)));
        EXPECT_EQ(img.fillAmount(), c.out);
        EXPECT_EQ(*field->get(img).get<float>(), c.out);
    }
}

}  // namespace
