/*
 * Exercises pointer routing from a queued event to a button's bound call. An event is handled in
 * the next world step: the top-most visible graphic that accepts raycasts is hit, the press climbs
 * from it to the nearest enabled button, and the release fires that button if it resolves to the
 * same one. The fixture numbers buttons in order of creation, so the recorded Count values tell
 * which one fired; other tests cover canvas order, raw input and the safe area.
 */
#include "platform/ui/UIEvents.hpp"

#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/ui/Text.hpp"

using namespace uitest;

namespace {

using UIEventsTest = UiFixture;

TEST_F(UIEventsTest, PressGoesToTheTopMostGraphic) {
    button("Below", {100, 100, 200, 100});  // Count 1
    button("Above", {200, 100, 200, 100});  // Count 2, later sibling: drawn on top
    input.queueDown({250, 150});
    input.queueUp({250, 150});
    EXPECT_EQ(calls(), "");  // queued events wait for the next frame
    world.step(0.02);
    EXPECT_EQ(calls(), "Count 2");
    probe.calls.clear();
    tap({250, 150});  // both
    tap({150, 150});  // below only
    tap({350, 150});  // above only
    tap({10, 10});    // neither
    EXPECT_EQ(calls(), "Count 2, Count 1, Count 2");
    EXPECT_EQ(ui.hitTest({250, 150}), world.find("Canvas/Above")->getComponent<Graphic>());
}

TEST_F(UIEventsTest, ChildGraphicsPassThePressToTheNearestButtonAbove) {
    Button& outer = button("Outer", {0, 0, 400, 400});           // Count 1
    button("Inner", {100, 100, 200, 200}, &outer.gameObject());  // Count 2
    // Plain has no graphic, and both boxes start at Inner's corner, so the label covers (100, 100)
    // to (150, 150) on the screen.
    GameObject& plain = box("Plain", {0, 0, 50, 50}, world.find("Canvas/Outer/Inner"));
    GameObject& label = box("Label", {0, 0, 50, 50}, &plain);
    label.addComponent<Text>().text = "OK";
    tap({120, 120});  // the label, through a plain object, inside Inner
    tap({20, 20});    // Outer's own image
    // Its label is still what gets hit; the search for a button just moves on, up to Outer.
    world.find("Canvas/Outer/Inner")->getComponent<Button>()->setEnabled(false);
    tap({120, 120});  // a disabled button is passed over
    EXPECT_EQ(calls(), "Count 2, Count 1, Count 1");
}

TEST_F(UIEventsTest, GraphicsWithoutRaycastTargetLetPressesThrough) {
    button("Button", {100, 100, 200, 100});
    Image& cover = image("Cover", {0, 0, 1920, 1080});
    auto& label = box("Label", {100, 100, 200, 100}).addComponent<Text>();
    cover.raycastTarget = false;
    label.raycastTarget = false;
    tap({150, 150});
    EXPECT_EQ(calls(), "Count 1");

    cover.raycastTarget = true;  // now it blocks, and takes the press itself
    tap({150, 150});
    EXPECT_EQ(calls(), "Count 1");
    EXPECT_EQ(ui.hitTest({150, 150}), &cover);
}

TEST_F(UIEventsTest, ReleaseDecidesWhetherItFires) {
    Button& b = button("Button", {100, 100, 200, 100});
    button("Other", {500, 100, 200, 100});

    press({150, 150});
    release({900, 900});  // outside: cancelled
    press({150, 150});
    release({550, 150});  // over another button: neither fires
    press({900, 900});
    release({150, 150});  // went down elsewhere
    EXPECT_EQ(calls(), "");

    press({150, 150});
    input.queueMove({900, 900});  // out and back in before the release
    world.step(0.02);
    // The press belongs to the button it began on, even while the pointer was elsewhere, until the
    // release clears it.
    EXPECT_EQ(ui.pressed(), &b);
    release({160, 160});
    EXPECT_EQ(calls(), "Count 1");
    EXPECT_EQ(ui.pressed(), nullptr);
}

TEST(UIEventsHidden, HiddenOrDisabledThingsAreNeverHit) {
    struct Case {
        const char* name;
        void (*hide)(GameObject& panel, GameObject& button);
    };
    const Case cases[] = {
        {"panel inactive", [](GameObject& p, GameObject&) { p.setActive(false); }},
        {"button inactive", [](GameObject&, GameObject& b) { b.setActive(false); }},
        {"image disabled",
         [](GameObject&, GameObject& b) { b.getComponent<Image>()->setEnabled(false); }},
        {"canvas disabled",
         [](GameObject& p, GameObject&) {
             // The canvas sits on the panel's parent, so it is reached by going up one transform.
             p.transform().parent()->gameObject().getComponent<Canvas>()->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row hides something different, so it gets a world of its own.
        World w;
        Input& in = w.system<Input>();
        GameObject& root = w.createObject("Canvas");
        root.addComponent<Canvas>();
        GameObject& panel = w.createObject("Panel", &root.transform());
        panel.addComponent<RectTransform>().sizeDelta = {400, 400};
        GameObject& b = w.createObject("Button", &panel.transform());
        b.addComponent<RectTransform>();
        b.addComponent<Image>();
        auto& p = w.createObject("Target").addComponent<Probe>();
        b.addComponent<Button>().onClick = {"Target:UiProbe.Ping"};
        // Taken before hiding, so the pointer still lands where the button was.
        const Vec2 centre = b.getComponent<RectTransform>()->center();
        c.hide(panel, b);
        in.queueDown(centre);
        in.queueUp(centre);
        w.step(0.02);
        EXPECT_TRUE(p.calls.empty());
        EXPECT_EQ(w.system<UIEvents>().hitTest(centre), nullptr);
        EXPECT_FALSE(w.system<UIEvents>().pointerOverUI());
    }
}

TEST_F(UIEventsTest, ButtonsThatCannotFireStillTakeThePress) {
    button("Below", {100, 100, 200, 100});
    Button& above = button("Above", {100, 100, 200, 100});
    above.interactable = false;
    tap({150, 150});
    // Disabling the button leaves its image, which still takes the hit; Below is a sibling, not a
    // parent, so the search upwards does not reach it.
    above.setEnabled(false);
    tap({150, 150});
    EXPECT_EQ(calls(), "");

    above.setEnabled(true);
    press({150, 150});
    above.interactable = true;  // what counts is the state at the release
    release({150, 150});
    EXPECT_EQ(calls(), "Count 2");
}

TEST_F(UIEventsTest, ButtonGoneBeforeTheReleaseFiresNothing) {
    Button& b = button("Button", {100, 100, 200, 100});
    press({150, 150});
    world.destroy(b.gameObject());
    // The removal takes effect before the release is queued, so the press has no button left to
    // fire.
    world.step(0.02);
    release({150, 150});
    EXPECT_EQ(calls(), "");
}

TEST_F(UIEventsTest, CanvasesOrderBySortingOrderThenSceneOrder) {
    GameObject& front = world.createObject("Front");  // later in the scene, but ordered below
    front.addComponent<Canvas>().sortingOrder = -1;
    button("Back", {0, 0, 300, 300});                              // Count 1, on the first canvas
    Button& fb = button("FrontButton", {0, 0, 300, 300}, &front);  // Count 2
    tap({10, 10});
    front.getComponent<Canvas>()->sortingOrder = 0;  // a tie: scene order puts it on top
    tap({10, 10});
    front.getComponent<Canvas>()->sortingOrder = 5;
    // The first canvas draws last again, 6 against 5. Front went from -1 (below), through a tie at
    // 0, where its later place in the scene won, to 5, which accounts for Count 1, 2, 1.
    canvas.sortingOrder = 6;
    tap({10, 10});
    EXPECT_EQ(calls(), "Count 1, Count 2, Count 1");

    // The list runs from back to front, so its last entry is the graphic a tap meets first.
    const auto order = ui.drawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), world.find("Canvas/Back")->getComponent<Graphic>());
    EXPECT_EQ(order.front(), fb.getComponent<Graphic>());
}

TEST_F(UIEventsTest, ANestedCanvasTakesItsOwnTurn) {
    GameObject& popup = box("Popup", {0, 0, 1920, 1080});
    // Sorting order 1 lifts the whole popup out of its parent's tree order and above Later.
    popup.addComponent<Canvas>().sortingOrder = 1;
    button("PopupButton", {0, 0, 300, 300}, &popup);  // Count 1
    button("Later", {0, 0, 300, 300});                // Count 2, after the popup in the tree
    tap({10, 10});
    EXPECT_EQ(calls(), "Count 1");
    const auto order = ui.drawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back(), world.find("Canvas/Popup/PopupButton")->getComponent<Graphic>());
}

// Records what a game component sees of the raw pointer in its tick.
struct RawReader : Component {
    std::string seen;
    // Adds one full stop per frame, after D for down, U for up and o for over the UI, so that
    // frames stay apart in the string.
    void tick() override {
        const Input& in = world().system<Input>();
        const bool over = world().system<UIEvents>().pointerOverUI();
        seen += std::string(in.pointerDown() ? "D" : "") + (in.pointerUp() ? "U" : "") +
                (over ? "o" : "") + ".";
    }
};

TEST_F(UIEventsTest, RawPointerStateStaysVisibleAndOverUiFollowsThePointer) {
    button("Button", {100, 100, 200, 100});
    auto& reader = world.createObject("Reader").addComponent<RawReader>();
    world.step(0.02);  // begin
    reader.seen.clear();
    tap({150, 150});  // on the button
    tap({900, 900});  // on nothing
    press({150, 150});
    world.step(0.02);  // held over it
    // Down and up in one frame give DUo over the button and DU over nothing; the unfinished press
    // gives Do, and the held frame just o.
    EXPECT_EQ(reader.seen, "DUo.DU.Do.o.");
    EXPECT_EQ(calls(), "Count 1");
}

TEST_F(UIEventsTest, SafeAreaStaysOnScreen) {
    ui.setScreenSize({2400, 1080});
    EXPECT_EQ(ui.safeArea(), (Rect{0, 0, 2400, 1080}));
    // The left edge -50 is cut to 0 and the right edge 4950 to 2400, while 10 to 510 already fits
    // the height.
    ui.setSafeArea({-50, 10, 5000, 500});
    EXPECT_EQ(ui.safeArea(), (Rect{0, 10, 2400, 500}));
    ui.setSafeArea({3000, 2000, 10, 10});
    EXPECT_EQ(ui.safeArea(), (Rect{2400, 1080, 0, 0}));
}

}  // namespace
