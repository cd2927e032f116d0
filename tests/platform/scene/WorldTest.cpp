/*
 * Drives a World through creation, frames and destruction, and compares the hook calls recorded by
 * a probe component with the exact order expected. The record is one global list: the fixture
 * empties it before each test, and tests clear it again midway to look at a single phase. Creating
 * or activating objects records init and enable at once, while begin, the ticks and the removal of
 * objects passed to destroy happen inside World::step. The last test leaves the record aside and
 * checks the arithmetic of Transform.
 */
#include "platform/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/Template.hpp"

using namespace engine;

namespace {

// Static storage, so it outlives each fixture's World and can still take entries from hooks that
// run while one is torn down.
std::vector<std::string> journal;

// Appends its id and the hook's name on every call. Two names differ from the methods: physicsTick
// is recorded as "fixed" and lateTick as "late".
struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void init() override { journal.push_back(id + ".init"); }
    void onEnable() override { journal.push_back(id + ".enable"); }
    void begin() override { journal.push_back(id + ".begin"); }
    void tick() override { journal.push_back(id + ".tick"); }
    void physicsTick() override { journal.push_back(id + ".fixed"); }
    void lateTick() override { journal.push_back(id + ".late"); }
    void onDisable() override { journal.push_back(id + ".disable"); }
    void onDestroy() override { journal.push_back(id + ".destroy"); }
};

// Overrides no hook, so it stands for the components that the frame loops may leave out.
struct Other : Component {};

struct TwoLevel : Template {
    TwoLevel() : Template("TwoLevel") {}
    GameObject& build(World& w, Transform* parent) const override {
        GameObject& root = w.createObject("Root", parent);
        root.addComponent<Probe>("root");
        GameObject& child = w.createObject("Child", &root.transform());
        child.addComponent<Probe>("child");
        return root;
    }
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    World world;
};

TEST_F(WorldTest, FrameRunsHooksInOrderAndBeginsOnce) {
    auto& go = world.createObject("A");
    go.addComponent<Probe>("a");
    // Outside a batch, addComponent runs init and enable before it returns; no step is needed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.init", "a.enable"}));
    journal.clear();
    world.step(0.02);
    world.step(0.02);
    // The first frame gives begin, tick and late, with no fixed tick. The second opens with the
    // fixed tick, ahead of the normal one, and has no begin.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.begin", "a.tick", "a.late", "a.fixed", "a.tick",
                                                 "a.late"}));
}

struct LateTicker : Other {
    void tick() override { journal.push_back("late-ticker.tick"); }
};

// The frame loops drop components whose type has no hook, and the lists by type take gone
// components out in one pass: neither may change who runs, in which order, or who is found.
TEST_F(WorldTest, HooksAndLookupsFollowCreationAndDestructionOrder) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; ++i) {
        GameObject& go = world.createObject("O" + std::to_string(i));
        go.addComponent<Other>();
        go.addComponent<Probe>("p" + std::to_string(i));
        objects.push_back(&go);
    }
    world.step(0.02);
    // The objects are gone after the next step, so these two entries of the vector must not be
    // used again.
    world.destroy(*objects[1]);
    world.destroy(*objects[4]);
    world.step(0.02);
    // Made after the destroys, possibly where the gone ones stood in memory.
    GameObject& late = world.createObject("Late");
    late.addComponent<Probe>("p6");
    late.addComponent<LateTicker>();
    // Gets the begin of the newcomers out of the way, so the frame recorded next holds recurring
    // hooks only.
    world.step(0.02);
    journal.clear();
    world.step(0.02);
    // Hooks are grouped by phase across all objects, not by object: every fixed tick, then every
    // tick, then every late tick, each group in creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "p0.fixed", "p2.fixed", "p3.fixed", "p5.fixed", "p6.fixed", "p0.tick",
                           "p2.tick", "p3.tick", "p5.tick", "p6.tick", "late-ticker.tick",
                           "p0.late", "p2.late", "p3.late", "p5.late", "p6.late"}));
    std::vector<std::string> found;
    for (Probe* p : world.findAll<Probe>()) found.push_back(p->id);
    EXPECT_EQ(found, (std::vector<std::string>{"p0", "p2", "p3", "p5", "p6"}));
    // Six were made and two destroyed, which leaves four. LateTicker derives from Other but is not
    // counted, so lookups go by exact type.
    EXPECT_EQ(world.findAll<Other>().size(), 4u);
}

TEST_F(WorldTest, TemplateInitsWholeTreeBeforeAnyHookAndRefsTurnNone) {
    TwoLevel t;
    GameObject& root = world.instantiate(t, {3, 4, 0}, 90);
    // Objects wake parent first and one at a time: root gets both init and enable before the child
    // gets its init.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root.init", "root.enable", "child.init", "child.enable"}));
    EXPECT_FLOAT_EQ(root.transform().position().x, 3);
    Ref<GameObject> child = world.find("Root/Child");
    ASSERT_TRUE(child);
    world.destroy(root);
    EXPECT_TRUE(child);  // destruction waits for the end of the frame
    journal.clear();
    world.step(1.0 / 60);
    // Only the root was passed to destroy. The child goes with it, and the Ref held here turns
    // empty instead of dangling.
    EXPECT_FALSE(child);
    EXPECT_TRUE(child == nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(journal.back(), "root.destroy");
}

TEST_F(WorldTest, AbandonedBatchLeavesNothing) {
    {
        // An open batch holds back init and enable. The inner scope ends it before the checks,
        // which find neither those hooks nor a destroy in the record.
        World::Batch batch(world);
        auto& a = world.createObject("A");
        a.addComponent<Probe>("a");
        world.createObject("B", &a.transform());
        batch.abandon();
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(world.findFirst<Probe>(), nullptr);
}

TEST_F(WorldTest, FindFirstFollowsSceneOrderAndSkipsInactive) {
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto& b1 = world.createObject("B1", &b.transform());
    // The deeper probe is added first on purpose: a lookup by order of creation would return this
    // one, while the test expects the tree order to decide.
    auto& pb1 = b1.addComponent<Probe>("b1");
    auto& pa = a.addComponent<Probe>("a");
    b.addComponent<Other>();
    EXPECT_EQ(world.findFirst<Probe>(), &pa);  // A comes before B/B1 in the tree
    a.setActive(false);
    EXPECT_EQ(world.findFirst<Probe>(), &pb1);
    a.transform().setParent(&b1.transform());
    a.setActive(true);
    // A now hangs below B1, so the same two probes come out in the opposite order.
    EXPECT_EQ(world.findAll<Probe>(), (std::vector<Probe*>{&pb1, &pa}));
    EXPECT_EQ(world.find("B/B1/A"), &a);
    EXPECT_EQ(a.path(), "B/B1/A");
}

TEST_F(WorldTest, InactiveObjectGetsInitWhenFirstActivated) {
    auto& parent = world.createObject("P");
    // The parent is switched off before the child exists, so adding the probe runs no hook, and
    // the step below adds none either.
    parent.setActive(false);
    auto& child = world.createObject("C", &parent.transform());
    child.addComponent<Probe>("c");
    EXPECT_TRUE(journal.empty());
    world.step(0.1);
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.init", "c.enable"}));
    parent.setActive(false);
    EXPECT_EQ(journal.back(), "c.disable");
}

TEST_F(WorldTest, DelayedDestroyUsesScaledTime) {
    auto& go = world.createObject("A");
    Ref<GameObject> ref = go;
    world.destroy(go, 0.5);
    world.time().timeScale = 0;
    // Six seconds of frames, far beyond the delay of 0.5, but at scale 0 none of it counts.
    for (int i = 0; i < 60; ++i) world.step(0.1);
    EXPECT_TRUE(ref);
    world.time().timeScale = 1;
    // Five frames of 0.1 reach the delay; the sixth leaves room for rounding in the sum.
    for (int i = 0; i < 6; ++i) world.step(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndTheCatchUpLimit) {
    auto& go = world.createObject("A");
    go.addComponent<Probe>("a");
    world.step(0);  // begin
    auto fixedCount = [&] {
        return std::count(journal.begin(), journal.end(), std::string("a.fixed"));
    };
    journal.clear();
    world.step(0.2);
    // Ten fixed ticks in 0.2 seconds: one for every 0.02 of scaled time.
    EXPECT_EQ(fixedCount(), 10);
    journal.clear();
    world.time().timeScale = 0;
    world.step(0.2);
    EXPECT_EQ(fixedCount(), 0);
    world.time().timeScale = 1;
    world.setFixedStepLimit(5);
    journal.clear();
    // 1.0 / 0.02 makes 50 ticks due, and the limit lets 5 through. The other 45 are dropped, or
    // the next short frame would run 5 again instead of 1.
    world.step(1.0);
    EXPECT_EQ(fixedCount(), 5);
    journal.clear();
    world.step(0.02);
    EXPECT_EQ(fixedCount(), 1);  // the dropped backlog does not come back
}

TEST_F(WorldTest, SurvivorsOutliveClearScene) {
    auto& keep = world.createObject("Keep");
    auto& child = world.createObject("Child", &keep.transform());
    world.createObject("Gone");
    world.dontDestroyOnLoad(keep);
    world.clearScene();
    // Keep takes its child along, and clearScene removes Gone at once, without a step.
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_EQ(child.scene(), GameObject::kDontDestroyOnLoad);
}

TEST(TransformTest, WorldAndLocalRoundTripThroughRotatedScaledParent) {
    World world;
    auto& p = world.createObject("P");
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalRotation(90);
    p.transform().setLocalScale({2, 2, 1});
    auto& c = world.createObject("C", &p.transform());
    c.transform().setLocalPosition({1, 0, 0});
    // Local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved by the
    // parent's (10, 0) to (10, 2). The turn is not exact in floating point, hence the tolerance.
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Takes a world position, so the parent's transform is undone: (-10, 0) turned back by 90
    // degrees is (0, 10), and halved it gives a local position of (0, 5).
    c.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    // Leaving the parent keeps the world placement, so its rotation of 90 and scale of 2 move into
    // the child's own values.
    c.transform().setParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    EXPECT_FLOAT_EQ(c.transform().rotation(), 90);
    EXPECT_FLOAT_EQ(c.transform().localScale().x, 2);
}

}  // namespace
