/*
 * Checks what the Renderer draws, in which order, and when it hands a frame to its backend. Most
 * tests add sprite renderers to the fixture's World and read drawList directly, which needs no
 * step. Each item carries a sort key of layer, order and depth, along with the world transform,
 * colour and path. The backend tests step the World instead, because a frame is delivered as part
 * of a step. The same rank is also read for single objects through drawRank.
 */
#include "platform/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
  protected:
    // Done in SetUp, not a constructor, because a failing ASSERT returns from its function, which
    // a constructor doesn't allow. The list gives Back index 0, Default 1 and Front 2, numbers
    // that later tests compare with.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(world.system<SortingLayers>().setLayers({"Back", "Default", "Front"}, &why))
            << why;
    }

    SpriteRenderer& add(const std::string& name, const std::string& layer, int order, float z,
                        Transform* parent = nullptr) {
        GameObject& go = world.createObject(name, parent);
        // The position is local, so under a parent the depth that gets sorted also includes the
        // parent's z.
        go.transform().setLocalPosition({0, 0, z});
        auto& r = go.addComponent<SpriteRenderer>();
        r.sprite = &sprite;
        r.sortingLayerName = layer;
        r.sortingOrder = order;
        return r;
    }

    // Reduces the draw list to object paths, first drawn first, so the last name is the one on
    // top.
    std::vector<std::string> drawnPaths() {
        std::vector<std::string> out;
        for (auto& item : world.system<Renderer>().drawList()) out.push_back(item.path);
        return out;
    }

    World world;
    Sprite sprite{"box", "art/box.svg", {0, 0, 100, 50}};
};

// Each key outranks the ones after it: frontLow has order -5 but is drawn last because of its
// layer, and backHigh stays low despite order 100 and z -50.
TEST_F(RendererTest, DrawsBackToFrontByLayerThenOrderThenDepthThenSceneOrder) {
    add("frontLow", "Front", -5, 0);
    add("backHigh", "Back", 100, -50);
    add("nearZ", "Default", 0, -1);  // smaller z: drawn later, on top
    add("farZ", "Default", 0, 3);
    add("tieA", "Default", 1, 0);
    add("tieB", "Default", 1, 0);  // same key: later in the tree goes on top
    add("unlisted", "NoSuchLayer", 0, 0);
    EXPECT_EQ(drawnPaths(), (std::vector<std::string>{"unlisted", "backHigh", "farZ", "nearZ",
                                                      "tieA", "tieB", "frontLow"}));
}

TEST_F(RendererTest, SkipsWhatDrawsNothing) {
    add("shown", "Default", 0, 0);
    add("noSprite", "Default", 0, 0).sprite = nullptr;
    add("disabled", "Default", 0, 0).setEnabled(false);
    GameObject& parent = world.createObject("hidden");
    add("child", "Default", 0, 0, &parent.transform());
    // The child itself is still switched on; it disappears because its parent is inactive.
    parent.setActive(false);
    EXPECT_EQ(drawnPaths(), std::vector<std::string>{"shown"});
}

TEST_F(RendererTest, LayerChangesAtRunTimeAndWhenTheListChanges) {
    SpriteRenderer& a = add("a", "Front", 0, 0);
    add("b", "Default", 0, 0);
    EXPECT_EQ(drawnPaths(), (std::vector<std::string>{"b", "a"}));
    // A plain field write with no step or notification, so the next drawList has to notice the new
    // name by itself.
    a.sortingLayerName = "Back";
    EXPECT_EQ(drawnPaths(), (std::vector<std::string>{"a", "b"}));
    // "Back" now sorts after "Default": a cached index must not survive the new list.
    ASSERT_TRUE(world.system<SortingLayers>().setLayers({"Default", "Back"}));
    EXPECT_EQ(drawnPaths(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(RendererTest, SetLayersRejectsEmptyAndRepeatedListsAndKeepsTheOld) {
    auto& layers = world.system<SortingLayers>();
    for (const auto& bad : {std::vector<std::string>{}, std::vector<std::string>{"A", "B", "A"}}) {
        std::string why;
        EXPECT_FALSE(layers.setLayers(bad, &why));
        EXPECT_FALSE(why.empty());
        // Looking up an old name shows that the rejected list changed nothing: Front keeps index
        // 2.
        EXPECT_EQ(layers.find("Front"), 2);
    }
}

TEST_F(RendererTest, FlipXAndNegativeScaleMirrorAndCancel) {
    struct Case {
        bool flipX;
        float parentScaleX;
        float drawnScaleX;
    };
    for (const Case& c :
         {Case{false, 2, 2}, Case{true, 2, -2}, Case{false, -2, -2}, Case{true, -2, 2}}) {
        // A World for each case, so that the draw list holds exactly one item.
        World w;
        GameObject& parent = w.createObject("parent");
        parent.transform().setLocalScale({c.parentScaleX, 3, 1});
        GameObject& go = w.createObject("go", &parent.transform());
        auto& r = go.addComponent<SpriteRenderer>();
        r.sprite = &sprite;
        r.flipX = c.flipX;
        const auto items = w.system<Renderer>().drawList();
        ASSERT_EQ(items.size(), 1u);
        // The sign comes from the parent's scale and the flip together: with a parent scale of -2
        // and flipX set, the two cancel and give 2.
        EXPECT_FLOAT_EQ(items[0].scale.x, c.drawnScaleX) << c.flipX << " " << c.parentScaleX;
        EXPECT_FLOAT_EQ(items[0].scale.y, 3);
    }
}

TEST_F(RendererTest, ItemCarriesWorldTransformColourAndKey) {
    GameObject& parent = world.createObject("unit");
    parent.transform().setLocalPosition({10, 20, 5});
    parent.transform().setLocalRotation(90);
    SpriteRenderer& r = add("body", "Front", 7, 1, &parent.transform());
    // The parent's quarter turn carries the local offset (1, 0) to (0, 1), so the item lands at
    // (10, 21). The depths add up to 5 + 1 = 6.
    r.transform().setLocalPosition({1, 0, 1});
    r.color = {1, 0, 0, 0.5f};
    const auto items = world.system<Renderer>().drawList();
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& d = items[0];
    EXPECT_EQ(d.sprite, &sprite);
    EXPECT_NEAR(d.position.x, 10, 1e-4);
    EXPECT_NEAR(d.position.y, 21, 1e-4);
    EXPECT_NEAR(d.rotation, 90, 1e-4);
    EXPECT_EQ(d.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(d.key.layer, 2);
    EXPECT_EQ(d.key.order, 7);
    EXPECT_FLOAT_EQ(d.key.depth, 6);
    EXPECT_EQ(d.path, "unit/body");
}

TEST_F(RendererTest, DrawRankIsTheFirstRendererThatDraws) {
    GameObject& bare = world.createObject("bare");
    // An object without a renderer has no rank, and the result is tested as a boolean before it is
    // read.
    EXPECT_FALSE(drawRank(bare));

    SpriteRenderer& r = add("drawn", "Front", 3, 2);
    GameObject& go = r.gameObject();
    ASSERT_TRUE(drawRank(go));
    EXPECT_EQ(drawRank(go)->layer, 2);
    EXPECT_EQ(drawRank(go)->order, 3);
    EXPECT_FLOAT_EQ(drawRank(go)->depth, 2);

    // An empty first renderer gives way to the next one that shows a sprite.
    auto& second = go.addComponent<SpriteRenderer>();
    second.sprite = &sprite;
    second.sortingOrder = 9;
    r.sprite = nullptr;
    EXPECT_EQ(drawRank(go)->order, 9);
    // Now the first renderer has no sprite and the second is disabled, so neither can supply a
    // rank.
    second.setEnabled(false);
    EXPECT_FALSE(drawRank(go));
    r.sprite = &sprite;
    // The first renderer has its sprite back, so only the inactive object can explain the missing
    // rank.
    go.setActive(false);
    EXPECT_FALSE(drawRank(go));
}

TEST_F(RendererTest, BackendGetsTheFrameAfterDestructionsWithTheMainCamera) {
    auto& null = world.system<Renderer>().setBackend<NullRenderBackend>();
    SpriteRenderer& doomed = add("doomed", "Default", 0, 0);
    add("kept", "Default", 0, 0);
    GameObject& cam = world.createObject("cam");
    Camera& camera = cam.addComponent<Camera>();
    // Destroyed before the step, so a frame taken ahead of the pending destructions would still
    // list doomed.
    world.destroy(doomed.gameObject());
    world.step(0.02);
    ASSERT_EQ(null.framesDrawn(), 1);
    ASSERT_EQ(null.lastFrame().size(), 1u);
    EXPECT_EQ(null.lastFrame()[0].path, "kept");
    // The camera has no tag, so it is passed on as the only active one in the World.
    EXPECT_EQ(null.lastCamera(), &camera);
}

TEST_F(RendererTest, DefaultBackendAsksForNothing) {
    add("a", "Default", 0, 0);
    Renderer& renderer = world.system<Renderer>();
    world.step(0.02);
    // The default is the same null backend type as in the test before, but one that wasn't
    // installed explicitly asks for no frames, so the count stays 0.
    auto* null = dynamic_cast<NullRenderBackend*>(&renderer.backend());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->framesDrawn(), 0);
    renderer.setBackend(nullptr);  // back to the quiet default, never to no backend
    // Stepping once more shows that the loop still works after the reset. The earlier pointer
    // isn't used again, since the backend it named has been replaced.
    world.step(0.02);
    EXPECT_FALSE(renderer.backend().wantsFrame());
}

TEST(RendererNoLayersTest, WithoutALayerListEveryLayerIsTheFirst) {
    // Drawing must not create the list: that would add a system inside the frame's loop.
    World world;
    Sprite sprite{"box", "art/box.svg", {0, 0, 1, 1}};
    auto& null = world.system<Renderer>().setBackend<NullRenderBackend>();
    auto& r = world.createObject("a").addComponent<SpriteRenderer>();
    r.sprite = &sprite;
    r.sortingLayerName = "Front";
    world.step(0.02);
    ASSERT_EQ(null.lastFrame().size(), 1u);
    // The name "Front" can't be looked up without a list, so the key falls back to index 0.
    EXPECT_EQ(null.lastFrame()[0].key.layer, 0);
    // Asked through findSystem because system would create the list and defeat the check.
    EXPECT_EQ(world.findSystem<SortingLayers>(), nullptr);
}

}  // namespace
