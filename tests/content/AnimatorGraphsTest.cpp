// The game's animator graphs against the drivers that play them: every graph in
// content/anim/<folder>/ is played by the driver that folder stands for, must declare every
// parameter that driver sets (with the same type), must use each in a transition, and must
// leave its first state when a driver operation asks for a new animation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorGraph.hpp"
#include "platform/anim/AnimatorLoader.hpp"
#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "ranged/PlayerAnim.hpp"
#include "ranged/ProjectileAnim.hpp"
#include "ranged/TowerAnim.hpp"
#include "spells/SpellAnim.hpp"
#include "units/EnemyAnim.hpp"
#include "units/GuardAnim.hpp"

using namespace engine;
namespace fs = std::filesystem;
using Type = AnimatorGraph::Parameter::Type;

namespace {

fs::path contentDir() {
    // Without the variable, the content folder is looked for under the current directory.
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return fs::path(root ? root : ".") / "content";
}

std::string readText(const fs::path& p) {
    // A file that cannot be opened gives an empty string. The JSON parser rejects that with an
    // exception, which for a graph file ends up among the load errors.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a driver operation writes: a parameter, its type and the value (triggers: set).
struct Write {
    const char* parameter;
    Type type;
    // False means that the operation clears a bool.
    bool value = true;
};

struct Operation {
    // Looked up in the reflection registry, so it must match the driver's registered operation
    // exactly.
    const char* name;
    std::vector<Write> writes;
    bool startsAnimation;  // from the first state, the graph must move on
};

struct Driver {
    // Returns the base type, so that drivers of different classes fit into one table. It is null
    // for a folder without a driver, which is fine only as long as that folder lists no
    // operations.
    std::function<Component&(GameObject&)> add;
    std::vector<Operation> ops;
};

template <class T>
Component& addDriver(GameObject& go) {
    return go.addComponent<T>();
}

// The folders of content/anim and the drivers whose graphs they hold.
const std::map<std::string, Driver>& drivers() {
    // Parameter names and types must match exactly: enemies use IsDead and a trigger for
    // Attacking, troops use isDead and a bool. SpellAnim serves two folders, each listing only the
    // operation its graphs answer to, so a stone's Hit in a flame graph counts as a parameter
    // nothing sets. Graphs in loops have no driver, which means they may declare no parameters at
    // all.
    static const std::map<std::string, Driver> table = {
        {"enemies",
         {addDriver<hillhold::EnemyAnim>,
          {{"Hurt", {{"Hurt", Type::Trigger}}, true},
           {"Attack", {{"Attacking", Type::Trigger}}, true},
           {"Die", {{"IsDead", Type::Bool}}, true},
           {"Idle", {{"Idle", Type::Bool}}, true}}}},
        {"troops",
         {addDriver<hillhold::GuardAnim>,
          {{"Hurt", {{"Hurt", Type::Trigger}}, true},
           {"Attack", {{"Attacking", Type::Bool}}, true},
           {"Die", {{"isDead", Type::Bool}}, true},
           {"stopAttacking",
            {{"Attacking", Type::Bool, false}, {"StopAttacking", Type::Bool}},
            false},
           {"Idle", {{"Idle", Type::Bool}, {"Idling", Type::Trigger}}, true},
           {"Move", {{"Idle", Type::Bool, false}}, false}}}},
        {"towers", {addDriver<hillhold::TowerAnim>, {{"Shoot", {{"Shoot", Type::Trigger}}, true}}}},
        {"projectiles",
         {addDriver<hillhold::ProjectileAnim>, {{"ArrowHit", {{"Hit", Type::Trigger}}, true}}}},
        {"flames",
         {addDriver<hillhold::SpellAnim>, {{"FireOff", {{"FireOff", Type::Trigger}}, true}}}},
        {"stones",
         {addDriver<hillhold::SpellAnim>, {{"StoneHit", {{"Hit", Type::Trigger}}, true}}}},
        {"archer",
         {addDriver<hillhold::PlayerAnim>, {{"RecoilAnim", {{"Shot", Type::Trigger}}, true}}}},
        {"loops", {nullptr, {}}},
    };
    return table;
}

struct LoadedGraph {
    std::string file;    // relative to the content folder
    std::string folder;  // under anim/
    // Owned by the suite's library and valid only until the suite is torn down.
    const AnimatorGraph* graph = nullptr;
};

// Every graph the manifest lists, loaded against a sprite for every SVG under art/ (the
// pictures themselves are the art build's business; here only their names count).
class WorldArt : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Built once and shared by the suite's tests, which only read it.
        library_ = new AssetLibrary();
        // Matches only when height directly follows width in the opening tag. A width of 64
        // followed by a height of 32 gives a sprite of 64 by 32; any other form falls back to 1 by
        // 1.
        const std::regex size(R"re(<svg[^>]*width="(\d+)" height="(\d+)")re");
        for (auto& e : fs::recursive_directory_iterator(contentDir() / "art")) {
            if (e.path().extension() != ".svg") continue;
            std::smatch m;
            // The match results point into this string, so it has to be a named variable that
            // lives until the sizes are read. Only the first 400 bytes are searched, which is
            // where the opening tag is expected.
            std::string text = readText(e.path()).substr(0, 400);
            int w = 1, h = 1;
            if (std::regex_search(text, m, size)) w = std::stoi(m[1]), h = std::stoi(m[2]);
            std::string image = fs::relative(e.path(), contentDir()).generic_string();
            library_->add(
                std::make_unique<Sprite>(e.path().stem().string(), image, PixelRect{0, 0, w, h}));
        }
        auto manifest = nlohmann::json::parse(readText(contentDir() / "manifest.json"));
        for (const auto& file : manifest.at("animators")) {
            LoadedGraph g;
            g.file = file.get<std::string>();
            fs::path rel(g.file);
            // The name of the directory holding the file: a graph in anim/towers/ gets "towers",
            // the key into drivers().
            g.folder = rel.parent_path().filename().string();
            // One broken file must not keep the others from loading. Its message is stored and
            // reported by the first test, and the file is left out of graphs_, so later tests
            // never meet a null graph.
            try {
                loadAnimator(nlohmann::json::parse(readText(contentDir() / rel)), g.file,
                             *library_);
            } catch (const std::exception& e) {
                loadErrors_.push_back(e.what());
                continue;
            }
            // The loader puts the graph into the library, so the newest entry is the one just
            // loaded. This relies on one graph per file and on new entries going to the end.
            g.graph = library_->all<AnimatorGraph>().back();
            graphs_.push_back(g);
        }
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
        // The entries point into the deleted library, and a repeated run of the suite would
        // otherwise add to them.
        graphs_.clear();
        loadErrors_.clear();
    }

    static inline AssetLibrary* library_ = nullptr;
    static inline std::vector<LoadedGraph> graphs_;
    static inline std::vector<std::string> loadErrors_;
};

TEST_F(WorldArt, EveryGraphFileIsListedAndLoads) {
    for (const auto& e : loadErrors_) ADD_FAILURE() << e;
    std::set<std::string> listed;
    for (const auto& g : graphs_) listed.insert(g.file);
    // The loop above covers files that are listed but do not load; this one covers the opposite
    // case, files on disk that nobody listed.
    for (auto& e : fs::recursive_directory_iterator(contentDir() / "anim")) {
        if (e.path().extension() != ".json") continue;
        std::string rel = fs::relative(e.path(), contentDir()).generic_string();
        EXPECT_TRUE(listed.count(rel)) << rel << " is not in the manifest's animators";
    }
    // The other tests loop over graphs_ and would pass without checking anything if the list were
    // empty.
    EXPECT_GE(graphs_.size(), 20u);
}

// Conditions refer to a parameter by its index in the graph, not by name, so callers look it up
// with findParameter() first.
bool usedInTransition(const AnimatorGraph& g, int parameter) {
    for (const auto& t : g.transitions)
        for (const auto& c : t.conditions)
            if (c.parameter == parameter) return true;
    return false;
}

TEST_F(WorldArt, EachGraphHasWhatItsDriverSets) {
    for (const auto& loaded : graphs_) {
        SCOPED_TRACE(loaded.file);
        auto found = drivers().find(loaded.folder);
        ASSERT_NE(found, drivers().end())
            << "no driver is known for graphs in anim/" << loaded.folder;
        const AnimatorGraph& graph = *loaded.graph;
        std::set<std::string> written;
        // The check runs both ways. Here, what the driver writes must exist in the graph, have the
        // same type and drive some transition; the loop after it reports parameters of the graph
        // that no listed operation writes.
        for (const auto& op : found->second.ops)
            for (const auto& w : op.writes) {
                written.insert(w.parameter);
                int p = graph.findParameter(w.parameter);
                // A negative index means the parameter was not found, so the test has to stop
                // before using it below.
                ASSERT_GE(p, 0) << "missing parameter " << w.parameter;
                EXPECT_EQ(graph.parameters[p].type, w.type) << w.parameter;
                EXPECT_TRUE(usedInTransition(graph, p)) << w.parameter << " changes nothing";
            }
        for (const auto& p : graph.parameters)
            EXPECT_TRUE(written.count(p.name)) << "nothing sets parameter " << p.name;
    }
}

TEST_F(WorldArt, DriverOperationsReachTheGraph) {
    for (const auto& loaded : graphs_) {
        const Driver& driver = drivers().at(loaded.folder);
        for (const auto& op : driver.ops) {
            SCOPED_TRACE(loaded.file + ": " + op.name);
            // A fresh world for each operation, so that parameters set by one cannot carry over
            // into the next.
            World world;
            GameObject& go = world.createObject("Unit");
            go.addComponent<SpriteRenderer>();
            Animator& anim = go.addComponent<Animator>();
            anim.graph = loaded.graph;
            Component& d = driver.add(go);
            world.step(0.02);
            // The first step has settled the animator, so this is the state that an operation
            // starting an animation has to leave.
            const std::string first = anim.currentState();

            const TypeInfo* info = Registry::instance().of(d);
            ASSERT_NE(info, nullptr);
            const OpInfo* call = info->op(op.name);
            ASSERT_NE(call, nullptr) << "the driver has no operation " << op.name;
            callOp(d, *call, Value());
            // Read before the next step, because that step lets transitions act on the triggers
            // and may clear them.
            for (const auto& w : op.writes) {
                // A cleared bool can look just like one that was never written, so it would prove
                // nothing.
                if (!w.value) continue;
                bool set = w.type == Type::Trigger ? anim.isTriggerSet(w.parameter)
                                                   : anim.getBool(w.parameter);
                EXPECT_TRUE(set) << w.parameter << " did not reach the animator";
            }
            world.step(0.02);
            if (op.startsAnimation) {
                EXPECT_NE(anim.currentState(), first);
            }
        }
    }
}

// A corpse stays down: once dead, neither a flinch nor an attack brings a unit back up.
TEST_F(WorldArt, DeadUnitsStayOnTheirLastFrame) {
    for (const auto& loaded : graphs_) {
        // Of the listed drivers, only these two have the Die, Hurt and Attack operations used
        // here.
        if (loaded.folder != "enemies" && loaded.folder != "troops") continue;
        SCOPED_TRACE(loaded.file);
        World world;
        GameObject& go = world.createObject("Unit");
        go.addComponent<SpriteRenderer>();
        Animator& anim = go.addComponent<Animator>();
        anim.graph = loaded.graph;
        Component& d = drivers().at(loaded.folder).add(go);
        world.step(0.02);
        const TypeInfo* info = Registry::instance().of(d);
        callOp(d, *info->op("Die"), Value());
        world.step(0.02);
        // One step after Die is enough to enter the state the unit has to keep.
        const std::string dead = anim.currentState();
        // 100 steps of 0.05 are 5 seconds of hits and attack orders, sent again before each step
        // so that a transition out of the death state would get many chances to fire.
        for (int i = 0; i < 100; ++i) {
            callOp(d, *info->op("Hurt"), Value());
            callOp(d, *info->op("Attack"), Value());
            world.step(0.05);
            ASSERT_EQ(anim.currentState(), dead);
        }
        // Frames count from 0, so the last one is size - 1. A death clip that looped would be
        // expected to start again instead of resting there.
        const auto& frames = loaded.graph->states[loaded.graph->findState(dead)].clip.frames;
        EXPECT_EQ(anim.currentFrame(), static_cast<int>(frames.size()) - 1);
    }
}

}  // namespace
