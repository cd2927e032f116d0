/*
 * Checks which colliders may touch, as decided by the names of their layers and a symmetric table
 * of ignored layer pairs. The fixture lists three layers and builds overlapping trigger circles
 * whose recorders write contact callbacks to a shared log; a world step turns changes of place,
 * layer or table into those callbacks. The tests compare the log, touching and contactCount with
 * what the table allows, first for single pairs and then while things change between steps. The
 * last test sets a random crowd against a direct check of every pair.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Random.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes its own object's name, the sign and the other's name, so a new contact between A and B
// gives "A+B" from A and "B+A" from B. The log pointer must be set before the first contact,
// because note uses it unchecked; make does this.
struct LayerRecorder : Component {
    Log* log = nullptr;
    void contactBegin(Collider2D& other) override { note(other, "+"); }
    void contactEnd(Collider2D& other) override { note(other, "-"); }
    void note(Collider2D& other, const char* sign) {
        log->push_back(gameObject().name() + sign + other.gameObject().name());
    }
};

class CollisionLayersTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(physics.setLayers({"Default", "Enemy", "Troop"})); }
    // The World owns the collider; the reference lets a test move it or change its layer later.
    // Objects made earlier come first in the expected logs, so the order of the make calls
    // matters.
    Collider2D& make(const std::string& name, const std::string& layer, Vec2 at = {0, 0}) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(at);
        auto& c = go.addComponent<Collider2D>();
        c.shape = Collider2D::Shape::Circle;
        c.isTrigger = true;
        c.layer = layer;
        go.addComponent<LayerRecorder>().log = &log;
        return c;
    }
    // Returns the lines of these steps alone: the log is cleared first, so a test that needs a
    // longer history must collect the results itself.
    Log steps(int n = 1) {
        log.clear();
        for (int i = 0; i < n; ++i) world.step(0.02);
        return log;
    }
    World world;
    // Taken from world, which therefore has to be declared before it.
    Physics2D& physics = world.system<Physics2D>();
    Log log;
};

struct Ignore {
    std::string a, b;
    bool ignore = true;
};

struct LayerCase {
    const char* name;
    std::vector<Ignore> calls;
    std::string a, b;
    bool touch;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << c.name;
}

// Enemy-Enemy and Enemy-Troop never touch; "Ghost" and "Other" are on no list.
const std::vector<Ignore> kMatrix = {{"Enemy", "Enemy"}, {"Troop", "Enemy"}};
// The entries in kMatrix name Troop before Enemy, while the cases also ask the other way round. A
// layer missing from the list is ignored by none, not even by one that ignores itself. In the last
// case a later call with false, its names swapped, undoes the first.
const LayerCase kLayerCases[] = {
    {"SameDefault", kMatrix, "Default", "Default", true},
    {"IgnoredWithItself", kMatrix, "Enemy", "Enemy", false},
    {"IgnoredAsNamed", kMatrix, "Troop", "Enemy", false},
    {"IgnoredOtherWayRound", kMatrix, "Enemy", "Troop", false},
    {"OtherLayerOfAnIgnoringOne", kMatrix, "Enemy", "Default", true},
    {"LayerNotIgnoringItself", kMatrix, "Troop", "Troop", true},
    {"UnlistedTouchesAnIgnoringLayer", kMatrix, "Ghost", "Enemy", true},
    {"UnlistedTouchesUnlisted", kMatrix, "Ghost", "Other", true},
    {"AllowedAgain", {{"Enemy", "Troop"}, {"Troop", "Enemy", false}}, "Enemy", "Troop", true},
};

class LayerPairTest : public CollisionLayersTest,
                      public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerPairTest, TouchesOnlyWhenTheMatrixLets) {
    const LayerCase& c = GetParam();
    for (const Ignore& call : c.calls)
        ASSERT_TRUE(physics.ignoreLayerCollision(call.a, call.b, call.ignore));
    // The table is asked in both directions before any collider exists, so a failure here points
    // to the table and not to the pairing.
    EXPECT_EQ(physics.layersCollide(c.a, c.b), c.touch);
    EXPECT_EQ(physics.layersCollide(c.b, c.a), c.touch);
    Collider2D& a = make("A", c.a);
    Collider2D& b = make("B", c.b, {0.3f, 0});
    const Log began = steps();
    EXPECT_EQ(physics.touching(a, b), c.touch);
    EXPECT_EQ(physics.contactCount(), c.touch ? 1u : 0u);
    EXPECT_EQ(began, c.touch ? (Log{"A+B", "B+A"}) : Log{});
    // This puts the centres 4.7 apart, far beyond the two radii of 0.5. An ignored pair must stay
    // silent here too, since it never began.
    a.transform().setPosition({5, 0});
    EXPECT_EQ(steps(), c.touch ? (Log{"A-B", "B-A"}) : Log{});
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerPairTest, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(CollisionLayersTest, IgnoredPairsNeverDeliverWhileTheyCrossEachOther) {
    physics.ignoreLayerCollision("Enemy", "Enemy");
    Collider2D& a = make("A", "Enemy", {-2, 0});
    Collider2D& b = make("B", "Enemy", {2, 0});
    make("Post", "Default");
    Log all;
    // At i = 20 both circles are at x = 0, right on top of each other and on the post. At i = 39
    // they are at 1.9 and -1.9, more than two radii past the post, so their contacts with it have
    // ended as well.
    for (int i = 0; i < 40; ++i) {
        a.transform().setPosition({-2 + 0.1f * float(i), 0});
        b.transform().setPosition({2 - 0.1f * float(i), 0});
        for (const std::string& line : steps()) all.push_back(line);
        EXPECT_FALSE(physics.touching(a, b));
    }
    // Both still met the post on their way: the ignore is between the layers only.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()),
              (std::set<std::string>{"A+Post", "Post+A", "A-Post", "Post-A", "B+Post", "Post+B",
                                     "B-Post", "Post-B"}));
}

TEST_F(CollisionLayersTest, ChangesAtRunTimeEndAndBeginPairsAtTheNextStep) {
    Collider2D& a = make("A", "Enemy");
    Collider2D& b = make("B", "Enemy", {0.3f, 0});
    EXPECT_EQ(steps(), (Log{"A+B", "B+A"}));

    // Ignoring a touching pair ends it with contactEnd: its begin was delivered.
    physics.ignoreLayerCollision("Enemy", "Enemy");
    EXPECT_TRUE(physics.touching(a, b));  // until the step
    EXPECT_EQ(steps(), (Log{"A-B", "B-A"}));
    EXPECT_EQ(steps(3), Log{});

    physics.ignoreLayerCollision("Enemy", "Enemy", false);
    // Nothing has moved since the pair ended; lifting the ignore is enough to begin it again.
    EXPECT_EQ(steps(), (Log{"A+B", "B+A"}));

    // A collider moved to an ignoring layer ends its pair the same way, and back begins it.
    physics.ignoreLayerCollision("Enemy", "Troop");
    b.layer = "Troop";
    EXPECT_EQ(steps(), (Log{"A-B", "B-A"}));
    b.layer = "Enemy";
    EXPECT_EQ(steps(), (Log{"A+B", "B+A"}));

    // New layers make every pair touch again, and the matrix refers to the new names.
    physics.ignoreLayerCollision("Enemy", "Enemy");
    EXPECT_EQ(steps(), (Log{"A-B", "B-A"}));
    // The colliders still overlap and both are still on Enemy, so the new begin below shows that a
    // successful setLayers drops the earlier ignores.
    ASSERT_TRUE(physics.setLayers({"Default", "Enemy"}));
    EXPECT_EQ(steps(), (Log{"A+B", "B+A"}));
    // Troop is no longer on the list, so the call is refused.
    EXPECT_FALSE(physics.ignoreLayerCollision("Enemy", "Troop"));
}

TEST_F(CollisionLayersTest, PointQueriesSeeEveryLayer) {
    physics.ignoreLayerCollision("Enemy", "Enemy");
    physics.ignoreLayerCollision("Enemy", "Default");
    Collider2D& a = make("A", "Enemy");
    Collider2D& b = make("B", "Default", {0.2f, 0});
    steps();
    // The point is 0.1 from both centres, and the ignored pair of layers does not hide either
    // collider from it.
    EXPECT_EQ(physics.pointQuery({0.1f, 0}), &a);  // created first
    EXPECT_EQ(physics.overlapPoint({0.1f, 0}), (std::vector<Collider2D*>{&a, &b}));
}

TEST_F(CollisionLayersTest, BadLayerListsAndNamesChangeNothing) {
    physics.ignoreLayerCollision("Enemy", "Enemy");
    std::vector<std::string> many;
    // 33 names, one more than the limit.
    for (int i = 0; i < 33; ++i) many.push_back("L" + std::to_string(i));
    // Each list is paired with a piece of the message it must produce; the rest of the wording is
    // left free.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{}, "empty"},
        {{"Default", "Enemy", "Default"}, "\"Default\" is listed twice"},
        {{"Default", ""}, "needs a name"},
        {many, "at most 32"},
    };
    for (const auto& [names, why] : bad) {
        std::string text;
        EXPECT_FALSE(physics.setLayers(names, &text));
        EXPECT_NE(text.find(why), std::string::npos) << text;
    }
    EXPECT_EQ(physics.layers(), (std::vector<std::string>{"Default", "Enemy", "Troop"}));
    // The ignore set at the start still holds, so a refused list leaves the table as well as the
    // names unchanged.
    EXPECT_FALSE(physics.layersCollide("Enemy", "Enemy"));
    EXPECT_FALSE(physics.ignoreLayerCollision("Enemy", "Ghost"));
    EXPECT_TRUE(physics.layersCollide("Ghost", "Enemy"));
}

// A crowd on three layers, boxes of mixed sizes (a few large ones, which the grid keeps
// apart), against every pair tested by hand.
TEST_F(CollisionLayersTest, CrowdPairsMatchEveryPairFilteredByLayer) {
    physics.ignoreLayerCollision("Enemy", "Enemy");
    physics.ignoreLayerCollision("Troop", "Default");
    const std::string names[] = {"Default", "Enemy", "Troop", "Ghost"};
    Random random(7);
    std::vector<Collider2D*> all;
    for (int i = 0; i < 400; ++i) {
        Collider2D& c = make("C" + std::to_string(i), names[random.range(0, 4)],
                             {random.range(0.0f, 12.0f), random.range(0.0f, 6.0f)});
        // Replaces the circle from make. The boxes are never turned, so they fill their bounds
        // exactly and an overlap of bounds is a true overlap.
        c.shape = Collider2D::Shape::Box;
        const float side = i % 50 == 0 ? 6.0f : random.range(0.2f, 1.0f);
        c.size = {side, random.range(0.2f, 1.0f)};
        // Every third collider is not a trigger, and two of those never form a contact even when
        // their boxes overlap.
        c.isTrigger = i % 3 != 0;
        all.push_back(&c);
    }
    for (int round = 0; round < 3; ++round) {
        // The step comes before the comparison because layers changed at the end of the previous
        // round take effect only here.
        steps();
        size_t expected = 0;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Collider2D& a = *all[i];
                const Collider2D& b = *all[j];
                const bool want = (a.isTrigger || b.isTrigger) &&
                                  physics.layersCollide(a.layer, b.layer) &&
                                  a.bounds().overlaps(b.bounds());
                expected += want;
                ASSERT_EQ(physics.touching(a, b), want)
                    << a.gameObject().name() << " on " << a.layer << ", " << b.gameObject().name()
                    << " on " << b.layer << ", round " << round;
            }
        // The loop has checked each pair by itself; the total also shows that no contact is
        // counted twice.
        EXPECT_EQ(physics.contactCount(), expected);
        // Shuffle layers for the next round, so pairs move between grids.
        for (Collider2D* c : all)
            if (random.range(0, 4) == 0) c->layer = names[random.range(0, 4)];
    }
}

}  // namespace
