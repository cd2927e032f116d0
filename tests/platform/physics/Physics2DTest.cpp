#include "platform/physics/Physics2D.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/ContactRenewer.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/World.hpp"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Writes "self+other" on contactBegin and "self-other" on contactEnd, and runs a reaction.
struct Recorder : Component {
    Log* log = nullptr;
    std::string label;
    std::function<void(Collider2D&, bool)> react;
    void contactBegin(Collider2D& other) override { note(other, true); }
    void contactEnd(Collider2D& other) override { note(other, false); }
    void note(Collider2D& other, bool began) {
        log->push_back((label.empty() ? gameObject().name() : label) + (began ? "+" : "-") +
                       other.gameObject().name());
        if (react) react(other, began);
    }
};

// Moves its object by code, from the fixed step.
struct Mover : Component {
    Vec2 perStep;
    void physicsTick() override { transform().setPosition(transform().position() + perStep); }
};

class Physics2DTest : public ::testing::Test {
  protected:
    GameObject& make(const std::string& name, Vec2 at, bool trigger = true,
                     Collider2D::Shape shape = Collider2D::Shape::Circle) {
        GameObject& go = world.createObject(name);
        go.transform().setPosition(at);
        auto& c = go.addComponent<Collider2D>();
        c.shape = shape;
        c.isTrigger = trigger;
        go.addComponent<Recorder>().log = &log;
        return go;
    }
    Log steps(int n) {
        log.clear();
        for (int i = 0; i < n; ++i) world.step(0.02);
        return log;
    }
    World world;
    Log log;
};

// The x of an object, to one decimal, as "A@-0.8".
std::string at(GameObject& go) {
    char text[32];
    std::snprintf(text, sizeof text, "%s@%.1f", go.name().c_str(), go.transform().position().x);
    return text;
}

enum class Drive { Kinematic, PhysicsTick, CodeBetweenFrames };

const char* driveName(Drive d) {
    switch (d) {
        case Drive::Kinematic:
            return "Kinematic";
        case Drive::PhysicsTick:
            return "PhysicsTick";
        case Drive::CodeBetweenFrames:
            return "CodeBetweenFrames";
    }
    return "?";
}

void PrintTo(Drive d, std::ostream* os) {
    *os << driveName(d);
}

class MovingTriggerTest : public Physics2DTest, public ::testing::WithParamInterface<Drive> {};

// A circle of radius 0.5 passes a unit box at 0.4 per step, however it is moved: the pair
// begins where they first overlap (x = -0.8) and ends where they part (x = 1.2).
TEST_P(MovingTriggerTest, BeginsAndEndsWhereTheShapesMeetAndPart) {
    GameObject& a = make("A", {-2.0f, 0});
    GameObject& b = make("B", {0, 0}, true, Collider2D::Shape::Box);
    if (GetParam() == Drive::Kinematic) {
        auto& body = a.addComponent<Rigidbody2D>();
        body.bodyType = Rigidbody2D::BodyType::Kinematic;
        body.velocity = {20, 0};
    } else if (GetParam() == Drive::PhysicsTick) {
        a.addComponent<Mover>().perStep = {0.4f, 0};
        a.transform().setPosition(Vec2{-1.6f, 0});  // its first physicsTick comes after begin
    }
    Log events;
    a.getComponent<Recorder>()->react = [&](Collider2D&, bool began) {
        events.push_back(at(a) + (began ? " begin" : " end"));
    };
    for (int i = 0; i < 12; ++i) {
        if (GetParam() == Drive::CodeBetweenFrames)
            a.transform().setPosition(a.transform().position() + Vec2{0.4f, 0});
        world.step(0.02);
    }
    EXPECT_EQ(events, (Log{"A@-0.8 begin", "A@1.2 end"}));
    EXPECT_EQ(log, (Log{"A+B", "B+A", "A-B", "B-A"}));
    EXPECT_FALSE(world.system<Physics2D>().touching(*a.getComponent<Collider2D>(),
                                                    *b.getComponent<Collider2D>()));
}

INSTANTIATE_TEST_SUITE_P(Drives, MovingTriggerTest,
                         ::testing::Values(Drive::Kinematic, Drive::PhysicsTick,
                                           Drive::CodeBetweenFrames),
                         [](const auto& info) { return std::string(driveName(info.param)); });

TEST_F(Physics2DTest, OnlyPairsWithATriggerOnDifferentObjectsDeliver) {
    struct Case {
        bool triggerA, triggerB;
        Log expected;
    };
    const std::vector<Case> cases = {
        {false, false, {}},
        {true, false, {"A+B", "B+A"}},
        {false, true, {"A+B", "B+A"}},
        {true, true, {"A+B", "B+A"}},
    };
    for (const Case& c : cases) {
        World fresh;
        Log got;
        for (auto [name, trigger] : {std::pair{"A", c.triggerA}, std::pair{"B", c.triggerB}}) {
            GameObject& go = fresh.createObject(name);
            go.addComponent<Collider2D>().isTrigger = trigger;
            go.addComponent<Recorder>().log = &got;
        }
        fresh.step(0.02);
        EXPECT_EQ(got, c.expected) << c.triggerA << c.triggerB;
    }
    // Two triggers of one object, and a child's, which is another object.
    GameObject& parent = make("P", {50, 0});
    parent.addComponent<Collider2D>().isTrigger = true;
    GameObject& child = world.createObject("C", &parent.transform());
    child.addComponent<Collider2D>();
    child.addComponent<Recorder>().log = &log;
    EXPECT_EQ(steps(1), (Log{"P+C", "C+P", "P+C", "C+P"}));
}

// Every active and enabled component of both objects hears of the pair, and only those.
TEST_F(Physics2DTest, DeliversToEveryActiveEnabledComponentOfBothObjects) {
    GameObject& a = make("A", {0, 0});
    make("B", {0.5f, 0}, false);
    auto& second = a.addComponent<Recorder>();
    second.log = &log;
    second.label = "A2";
    auto& off = a.addComponent<Recorder>();
    off.log = &log;
    off.label = "off";
    off.setEnabled(false);
    EXPECT_EQ(steps(1), (Log{"A+B", "A2+B", "B+A"}));
    EXPECT_EQ(world.system<Physics2D>().contactCount(), 1u);
}

// Leaving by any road ends the pair with no contactEnd on either side; coming back begins
// it again.
TEST_F(Physics2DTest, LeavingEndsPairsSilentlyAndReturningBeginsAgain) {
    struct Case {
        const char* how;
        std::function<void(GameObject&)> leave, comeBack;
    };
    const std::vector<Case> cases = {
        {"deactivate", [](GameObject& g) { g.setActive(false); },
         [](GameObject& g) { g.setActive(true); }},
        {"disable collider", [](GameObject& g) { g.getComponent<Collider2D>()->setEnabled(false); },
         [](GameObject& g) { g.getComponent<Collider2D>()->setEnabled(true); }},
        {"deactivate parent",
         [](GameObject& g) { g.transform().parent()->gameObject().setActive(false); },
         [](GameObject& g) { g.transform().parent()->gameObject().setActive(true); }},
        {"destroy collider",
         [](GameObject& g) { g.world().destroy(*g.getComponent<Collider2D>()); }, nullptr},
        {"destroy object", [](GameObject& g) { g.world().destroy(g); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w;
        Log got;
        GameObject& holder = w.createObject("Holder");
        GameObject& a = w.createObject("A", &holder.transform());
        a.addComponent<Collider2D>().isTrigger = true;
        a.addComponent<Recorder>().log = &got;
        GameObject& b = w.createObject("B");
        b.addComponent<Collider2D>();
        b.addComponent<Recorder>().log = &got;
        w.step(0.02);
        ASSERT_EQ(got, (Log{"A+B", "B+A"}));
        got.clear();
        c.leave(a);
        w.step(0.02);
        w.step(0.02);
        EXPECT_EQ(got, Log{});
        EXPECT_EQ(w.system<Physics2D>().contactCount(), 0u);
        if (!c.comeBack) continue;
        c.comeBack(a);
        w.step(0.02);
        EXPECT_EQ(got, (Log{"B+A", "A+B"}));  // enabled again, A now ranks after B
    }
}

// Leaving and coming back between two steps is a new pair: it ends silently and begins.
TEST_F(Physics2DTest, ToggledBetweenStepsBeginsAgain) {
    GameObject& a = make("A", {0, 0});
    make("B", {0.2f, 0});
    steps(1);
    a.setActive(false);
    a.setActive(true);
    EXPECT_EQ(steps(1), (Log{"B+A", "A+B"}));
}

// A renewed pair that still touches ends and begins again at the next step, once; only the
// partners whose tags the renewer names, and a pair that parted in between simply ends.
TEST_F(Physics2DTest, RenewedContactsEndAndBeginAgain) {
    GameObject& a = make("A", {0, 0});
    a.addComponent<ContactRenewer>().tags = {"Guard"};
    make("B", {0.9f, 0}).setTag("Guard");
    make("C", {-0.9f, 0}).setTag("Waypoint");
    steps(1);
    a.getComponent<ContactRenewer>()->RenewContacts();
    EXPECT_EQ(steps(1), (Log{"A-B", "B-A", "A+B", "B+A"}));
    EXPECT_EQ(steps(1), Log{});
    a.getComponent<ContactRenewer>()->tags.clear();  // no tags: everything it touches
    a.getComponent<ContactRenewer>()->RenewContacts();
    world.find("B")->transform().setPosition(Vec2{5, 0});
    EXPECT_EQ(steps(1), (Log{"A-B", "B-A", "A-C", "C-A", "A+C", "C+A"}));
}

// Pairs go out by the order in which their colliders were enabled, ends before begins,
// wherever the colliders lie.
TEST_F(Physics2DTest, DeliveryOrderFollowsEnableOrder) {
    GameObject& hub = make("Hub", {0, 0}, true, Collider2D::Shape::Box);
    hub.getComponent<Collider2D>()->size = {10, 1};
    for (auto [name, x] : {std::pair{"C1", 4.0f}, {"C2", -4.0f}, {"C3", 1.0f}})
        make(name, {x, 0}, false);
    GameObject& late = make("C0", {50, 0}, false);
    EXPECT_EQ(steps(1), (Log{"Hub+C1", "C1+Hub", "Hub+C2", "C2+Hub", "Hub+C3", "C3+Hub"}));
    late.transform().setPosition(Vec2{-4.5f, 0});
    world.find("C1")->transform().setPosition(Vec2{50, 0});
    EXPECT_EQ(steps(1), (Log{"Hub-C1", "C1-Hub", "Hub+C0", "C0+Hub"}));
}

// What callbacks do to the world does not derail the delivery that runs them.
TEST_F(Physics2DTest, CallbacksMayDeactivateDestroyAndCreate) {
    GameObject& hub = make("Hub", {0, 0});
    GameObject& b = make("B", {0.3f, 0}, false);
    GameObject& c = make("C", {-0.3f, 0}, false);
    GameObject& d = make("D", {0, 0.3f}, false);
    hub.getComponent<Recorder>()->react = [&](Collider2D& other, bool began) {
        if (!began || &other.gameObject() != &b) return;
        c.setActive(false);     // its pair with Hub is dropped before it goes out
        world.destroy(d);       // still there until the frame ends: its pair goes out
        make("E", {0, -0.3f});  // arrives now, is paired at the next step
    };
    EXPECT_EQ(steps(1), (Log{"Hub+B", "B+Hub", "Hub+D", "D+Hub"}));
    EXPECT_EQ(steps(1), (Log{"Hub+E", "E+Hub", "B+E", "E+B"}));
}

// Tearing a scene down from inside a callback, with more calls queued for the objects
// going away, must not touch them.
TEST_F(Physics2DTest, SceneClearedInsideACallbackStopsTheDelivery) {
    GameObject& a = make("A", {0, 0});
    make("B", {0.3f, 0});
    make("C", {-0.3f, 0});
    a.getComponent<Recorder>()->react = [&](Collider2D&, bool) { world.clearScene(); };
    EXPECT_EQ(steps(1), (Log{"A+B"}));
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(world.system<Physics2D>().colliderCount(), 0u);
    EXPECT_EQ(steps(2), Log{});
}

TEST_F(Physics2DTest, NoFixedStepNoContactsAtTimeScaleZero) {
    GameObject& a = make("A", {5, 0});
    make("B", {0, 0});
    world.time().timeScale = 0;
    a.transform().setPosition(Vec2{0.2f, 0});
    EXPECT_EQ(steps(10), Log{});
    world.time().timeScale = 1;
    EXPECT_EQ(steps(1), (Log{"A+B", "B+A"}));
}

}  // namespace
