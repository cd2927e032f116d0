// The console's `hash` fingerprint, and the same seed and input giving the same battle in
// separate worlds of one process (the game's static `instance` fields outlive a world).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/console/ScriptConsole.hpp"
#include "fixtures/battle/BattleScene.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

using console::ScriptConsole;

namespace {

struct HashProbe : engine::Component {
    int n = 7;
    std::string label = "box";
};
struct HashProbeMore : HashProbe {
    float extra = 2.5f;
};

[[maybe_unused]] const bool kProbe = engine::define<HashProbe>("HashProbe")
                                         .field("n", &HashProbe::n)
                                         .field("label", &HashProbe::label);
[[maybe_unused]] const bool kProbeMore = engine::define<HashProbeMore>("HashProbeMore")
                                             .base<HashProbe>()
                                             .field("extra", &HashProbeMore::extra);

// Runs lines on a fresh console; returns what it printed.
class HashCommand : public ::testing::Test {
  protected:
    HashCommand() {
        console.world().createObject("Probe").addComponent<HashProbe>();
        console.world().createObject("More").addComponent<HashProbeMore>();
    }
    std::string run(const std::string& line) {
        out.str("");
        console.runLine(line, 1);
        return out.str();
    }
    std::ostringstream out;
    ScriptConsole console{out};
};

TEST_F(HashCommand, IsFnv1a64OfEachFieldAsGetPrintsIt) {
    // Expected values are FNV-1a 64 of the bytes shown, worked out independently.
    struct Case {
        const char* line;
        const char* hash;
    };
    const Case cases[] = {
        {"hash Probe:HashProbe", "eaa39e3da4bcb197"},     // 7\n"box"\n
        {"hash #HashProbe", "eaa39e3da4bcb197"},          // the same component
        {"hash More:HashProbeMore", "06f6cbcb6f61fdd8"},  // base fields first: 7\n"box"\n2.5\n
        {"hash More:HashProbe", "06f6cbcb6f61fdd8"},      // found by its base, hashed whole
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), std::string("hash = ") + c.hash + "\n") << c.line;
}

TEST_F(HashCommand, FollowsTheStateAndTheOrderOfTheComponents) {
    const std::string both = run("hash Probe:HashProbe More:HashProbeMore");
    EXPECT_NE(run("hash More:HashProbeMore Probe:HashProbe"), both);
    console.world().find("Probe")->getComponent<HashProbe>()->label = "bo";
    EXPECT_NE(run("hash Probe:HashProbe More:HashProbeMore"), both);
    // Values are separated: "1" then "23" is not "12" then "3".
    HashProbe& p = *console.world().find("Probe")->getComponent<HashProbe>();
    p.n = 1;
    p.label = "23";
    const std::string split = run("hash Probe:HashProbe");
    p.n = 12;
    p.label = "3";
    EXPECT_NE(run("hash Probe:HashProbe"), split);
}

TEST_F(HashCommand, NeedsComponentsThatExist) {
    EXPECT_EQ(run("hash"), "error 1: expected one or more components (PATH:Type or #Type)\n");
    EXPECT_EQ(run("hash Probe:HashProbe Nowhere:HashProbe").rfind("error 1: ", 0), 0u);
    EXPECT_EQ(console.status(), ScriptConsole::kScriptError);
}

// A stretch of the fixture battle under pointer input: the archer bought, shots at the gate in
// front of the castle, then the battle's state printed and hashed.
std::string battle(uint64_t seed) {
    std::string script = "load 1\nframes 1\nload 2\nframes 1\nclick HUD/PlayerButton\n";
    for (int shot = 0; shot < 12; ++shot) script += "tap -5.5 0 world\nwait 3\n";
    script +=
        "get #GameplayController.TotalKilled\n"
        "get #GameplayController.EnemyList\n"
        "hash #GameManager #GameplayController Castle:CastleHealth Player:PlayInputController\n"
        "hash GoblinA:EnemyController\n";
    std::ostringstream out;
    ScriptConsole console(out, seed);
    console.loadContent(battletest::battleContent());
    std::istringstream in(script);
    EXPECT_EQ(console.run(in), ScriptConsole::kPassed) << out.str();
    return out.str();
}

std::string hashLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, found;
    while (std::getline(in, line))
        if (line.rfind("hash = ", 0) == 0) found += line + "\n";
    return found;
}

TEST(Determinism, TheSameSeedAndInputGiveTheSameBattleInAFreshWorld) {
    const std::string first = battle(7);
    EXPECT_NE(first.find("TotalKilled = 3"), std::string::npos) << first;
    EXPECT_EQ(battle(7), first);
    // The hash sees the state: another seed sends the goblins down other paths.
    EXPECT_NE(hashLines(battle(8)), hashLines(first));
}

}  // namespace
