/*
 * Checks which collider a point query picks when several lie under the point, and when the query
 * notices changes. The fixture builds unit boxes at the origin, optionally with a sprite whose
 * layer, order and z give the box a drawing rank, and turns each query result into an object name.
 * The tests then vary rank, creation order, active and enabled state, and position. Position
 * depends on the order of calls: a moved collider is found at its new place only after a step or
 * syncTransforms.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

// Renderers keep a pointer to this sprite, so it lives at namespace scope and outlasts each test's
// World.
const Sprite kSprite("dot", "art/dot.svg", {0, 0, 10, 10});

struct Drawn {
    std::string layer;
    int order = 0;
    float z = 0;
};

class PointQueryTest : public ::testing::Test {
  protected:
    // The list runs from bottom to top, so "Front" draws over "Back".
    PointQueryTest() { world.system<SortingLayers>().setLayers({"Back", "Front"}); }

    // A unit box at the origin, drawn when given a rank.
    GameObject& make(const std::string& name, std::optional<Drawn> drawn = {},
                     bool trigger = false) {
        GameObject& go = world.createObject(name);
        go.addComponent<Collider2D>().isTrigger = trigger;
        // Without a rank the object gets no SpriteRenderer at all, which is what the undrawn cases
        // need.
        if (drawn) {
            auto& r = go.addComponent<SpriteRenderer>();
            r.sprite = &kSprite;
            r.sortingLayerName = drawn->layer;
            r.sortingOrder = drawn->order;
            go.transform().setPosition(Vec3{0, 0, drawn->z});
        }
        return go;
    }
    std::string query(Vec2 p) {
        // A miss comes back as null and is turned into "none", so no test object may use that
        // name.
        Collider2D* c = physics().pointQuery(p);
        return c ? c->gameObject().name() : "none";
    }
    Physics2D& physics() { return world.system<Physics2D>(); }

    World world;
};

// Colliders listed in creation order, all under the point; the one drawn on top wins.
TEST_F(PointQueryTest, TheColliderDrawnOnTopWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::optional<Drawn>>> objects;
        std::string winner;
    };
    // Winners are created first in some rows and second in others, so creation order alone can't
    // pass the table. In the layer row, "Front" with order -5 beats "Back" with order 9.
    const std::vector<Case> cases = {
        {"drawn beats undrawn", {{"plain", {}}, {"drawn", Drawn{"Back"}}}, "drawn"},
        {"layer beats order", {{"front", Drawn{"Front", -5}}, {"back", Drawn{"Back", 9}}}, "front"},
        {"order within a layer", {{"low", Drawn{"Back", 1}}, {"high", Drawn{"Back", 2}}}, "high"},
        {"smaller z is drawn later",
         {{"far", Drawn{"Back", 0, 3}}, {"near", Drawn{"Back", 0, 1}}},
         "near"},
        {"a tie goes to the first created",
         {{"first", Drawn{"Back", 1, 2}}, {"second", Drawn{"Back", 1, 2}}},
         "first"},
        {"undrawn tie goes to the first created", {{"first", {}}, {"second", {}}}, "first"},
    };
    for (const Case& c : cases) {
        // Boxes left from the previous case would also lie under the point and could win.
        world.clearScene();
        for (auto& [name, drawn] : c.objects) make(name, drawn);
        EXPECT_EQ(query({0.2f, 0.1f}), c.winner) << c.name;
    }
}

// Creation rank survives being switched off and on again, which re-registers the collider.
TEST_F(PointQueryTest, TiesKeepCreationOrderAcrossReenabling) {
    GameObject& first = make("first");
    make("second");
    // Switching off and on puts first behind second in order of registration, yet it must still
    // win the tie.
    first.setActive(false);
    first.setActive(true);
    world.step(0.02);
    EXPECT_EQ(query({0, 0}), "first");
}

// Both hidden and off are drawn in "Front", above the trigger, so either would win if it still
// counted.
TEST_F(PointQueryTest, TriggersCountInactiveAndDisabledNever) {
    make("trigger", Drawn{"Back"}, true);
    GameObject& hidden = make("hidden", Drawn{"Front"});
    GameObject& off = make("off", Drawn{"Front", 5});
    hidden.setActive(false);
    off.getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(query({0, 0}), "trigger");
    // The box reaches 0.5 from its centre, so 0.6 is outside.
    EXPECT_EQ(query({0.6f, 0}), "none");
    std::vector<std::string> all;
    off.getComponent<Collider2D>()->setEnabled(true);
    make("plain");
    // The point is the corner of each box, so the boundary counts as inside. The results come in
    // creation order, not drawing order: off would lead if rank decided. The hidden box stays out
    // because its object is still inactive.
    for (Collider2D* c : physics().overlapPoint({0.5f, 0.5f}))
        all.push_back(c->gameObject().name());
    EXPECT_EQ(all, (std::vector<std::string>{"trigger", "off", "plain"}));
}

// Queries see colliders where the last fixed step left them; a new one is seen at once.
TEST_F(PointQueryTest, CollidersAreWhereTheLastStepPlacedThem) {
    GameObject& mover = make("mover");
    EXPECT_EQ(query({0, 0}), "mover");  // new since the last step: read now
    world.step(0.02);
    mover.transform().setPosition(Vec2{10, 0});
    EXPECT_EQ(query({0, 0}), "mover");
    EXPECT_EQ(query({10, 0}), "none");
    // Takes over the moved transform without advancing the world, so the box leaves the origin and
    // is found at x = 10.
    physics().syncTransforms();
    EXPECT_EQ(query({0, 0}), "none");
    EXPECT_EQ(query({10, 0}), "mover");
    mover.transform().setPosition(Vec2{20, 0});
    world.step(0.02);
    EXPECT_EQ(query({20, 0}), "mover");
}

}  // namespace
