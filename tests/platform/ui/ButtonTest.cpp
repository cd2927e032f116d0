/*
 * Checks how a Button turns a press into calls on components that its bindings name as text. A
 * binding holds an object, a component type, an operation and sometimes an argument, as in
 * Target:UiProbe.Count 7. A press, from a tap or from code, goes through onClick in order, and the
 * probe records the calls that get through for the test to compare. Bindings are set directly in
 * some tests and through the type registry in another, as content does it.
 */
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"

using namespace uitest;

namespace {

using ButtonTest = UiFixture;

TEST_F(ButtonTest, BindingsCallWithTheirArgument) {
    struct Case {
        const char* binding;
        const char* expect;
    };
    const Case cases[] = {
        {"Target:UiProbe.Ping", "Ping"},
        {"Target:UiProbe.Count 7", "Count 7"},
        {"Target:UiProbe.Count -3", "Count -3"},
        {"Target:UiProbe.Scale 2.5", "Scale 2.5"},
        {"Target:UiProbe.Scale 4", "Scale 4"},  // an integer widens
        {"Target:UiProbe.Aim Canvas/Button", "Aim Button"},
        {"Target:UiProbe.Aim none", "Aim none"},
        {"Target:UiProbe.Ping 5", "Ping"},  // an argument the operation does not take
    };
    Button& b = button("Button", {0, 0, 100, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        probe.calls.clear();
        // The same button gets a new list for each case, so a binding resolved for an earlier case
        // must not be reused.
        b.onClick = {c.binding};
        tap({50, 50});
        ASSERT_EQ(probe.calls.size(), 1u);
        EXPECT_EQ(probe.calls[0], c.expect);
    }
}

TEST_F(ButtonTest, BrokenBindingsAreSkippedAndTheRestStillFire) {
    Button& b = button("Button", {0, 0, 100, 100});
    // The six broken entries come first, so stopping at the first failure would leave no calls.
    // Count 1.5 is refused rather than cut to 1, although a whole number is accepted where a
    // fraction is expected.
    b.onClick = {
        "Nowhere:UiProbe.Ping",      // no such object
        "Target:UiProbe.Vanish",     // no such operation
        "Target:Canvas.Ping",        // no such operation on that type
        "Canvas:UiProbe.Ping",       // the target has no component of that type
        "not a binding",             // malformed
        "Target:UiProbe.Count 1.5",  // an argument of the wrong type
        "Target:UiProbe.Count 2",
        "Target:UiProbe.Ping",
    };
    b.press();
    EXPECT_EQ(calls(), "Count 2, Ping");
}

TEST_F(ButtonTest, PressFromCodeFollowsInteractableAndTheCurrentList) {
    Button& b = button("Button", {0, 0, 100, 100});
    b.onClick = {"Target:UiProbe.Ping"};
    b.press();
    b.interactable = false;
    b.press();
    b.interactable = true;
    b.onClick.push_back("Target:UiProbe.Count 3");  // changed after the first firing
    b.press();
    b.gameObject().setActive(false);
    b.press();
    // Four presses leave two firings: the second met a button that was not interactable and the
    // fourth an inactive object. The third ran both entries of the longer list.
    EXPECT_EQ(calls(), "Ping, Ping, Count 3");
}

TEST_F(ButtonTest, ContentSetsBindingsThroughTheRegistry) {
    const TypeInfo* type = Registry::instance().find("Button");
    ASSERT_NE(type, nullptr);
    const FieldInfo* onClick = type->field("onClick");
    const FieldInfo* interactable = type->field("interactable");  // from Selectable
    ASSERT_NE(onClick, nullptr);
    ASSERT_NE(interactable, nullptr);
    EXPECT_EQ(onClick->type.label(), FieldTraits<std::vector<std::string>>::type().label());

    Button& b = button("Button", {0, 0, 100, 100});
    EXPECT_TRUE(onClick->set(b, Value(ValueList{Value("Target:UiProbe.Count 9")})));
    // A refused value must leave the field as it was: the tap below still fires Count 9.
    EXPECT_FALSE(onClick->set(b, Value(5)));
    tap({50, 50});
    EXPECT_EQ(calls(), "Count 9");

    // A graphic reference, as content writes targetGraphic.
    const FieldInfo* graphic = type->field("targetGraphic");
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->set(b, Value(static_cast<Component*>(b.getComponent<Image>()))));
    EXPECT_EQ(b.targetGraphic.get(), b.getComponent<Image>());
    // The probe is a component too, but of the wrong type for this field, so set has to check the
    // actual type behind the Component pointer.
    EXPECT_FALSE(graphic->set(b, Value(static_cast<Component*>(&probe))));
}

// A binding may change the very button that fires it.
struct SelfEditor : Component {
    // Replaces the list while the outer press is still going through it, and then presses again
    // from inside that press.
    void Rewire() {
        auto* b = getComponent<Button>();
        b->onClick = {"Target:UiProbe.Ping"};
        b->press();
    }
};
// The variable exists for its initializer, which registers the type before the tests run; without
// that the binding could not find UiSelfEditor.
[[maybe_unused]] static const bool kSelfEditor =
    define<SelfEditor>("UiSelfEditor").op("Rewire", &SelfEditor::Rewire);

TEST_F(ButtonTest, ABindingThatRewiresItsButtonIsSafe) {
    Button& b = button("Button", {0, 0, 100, 100});
    b.gameObject().addComponent<SelfEditor>();
    b.onClick = {"Canvas/Button:UiSelfEditor.Rewire", "Target:UiProbe.Count 1"};
    b.press();
    // The nested press uses the new list and gives Ping, then the outer press goes on with the
    // list it started with and gives Count 1. Walking the live vector would break here, since
    // Rewire replaces its contents.
    EXPECT_EQ(calls(), "Ping, Count 1");
}

}  // namespace
