// A frame of the fixture battle (tests/fixtures/battle, mission 1) with N goblins walking
// their paths: the content read through ContentLibrary and the scenes loaded by SceneManager
// into a world set up as the console sets up its own, every system on its null backend.
//
// The goblins come from the mission's three enemy templates at its spawn point, as the
// spawner places them, but N of them spread evenly over the first 5 s, so that they stream
// down the four paths (each picks its own at random) instead of standing in one heap. Then
// 240 frames of 1/60 s are timed, all on the way: the fastest goblin is still 7 units short
// of the castle when they end. The mission's own waves are called off; no troops, no shots.
#include <benchmark/benchmark.h>

#include "FixtureBattle.hpp"
#include "battle/CastleHealth.hpp"
#include "battle/GameplayController.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/scene/World.hpp"
#include "units/EnemyController.hpp"

namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kSpawnFrames = 300;  // 5 s of spawning
constexpr int kTimedFrames = 240;  // 4 s timed

// Mission 1 loaded after the menu scene (whose profile gives a new player's defaults), with
// `enemies` goblins on their way.
class Battle {
  public:
    explicit Battle(int enemies) {
        battle = &bench::loadFixtureMission(world, kDt);
        const engine::Vec3 at = battle->SpawnPoint->transform().position();
        const auto& templates = battle->enemies;
        int placed = 0;
        for (int f = 1; f <= kSpawnFrames; ++f) {
            for (const int due = enemies * f / kSpawnFrames; placed < due; ++placed)
                world.instantiate(*templates[static_cast<size_t>(placed) % templates.size()], at);
            world.step(kDt);
        }
    }
    int walking() const {
        int n = 0;
        for (const auto& e : battle->EnemyList) n += e && !e->isDead ? 1 : 0;
        return n;
    }

    engine::World world{1};
    hillhold::GameplayController* battle = nullptr;
};

// Seconds of one frame per goblin walking, and the trigger pairs touching after each step
// (goblins overlap goblins), on average.
void report(benchmark::State& state, int enemies, double pairs) {
    if (enemies > 0)
        state.counters["per_enemy"] = benchmark::Counter(
            enemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["pairs"] = pairs / static_cast<double>(state.iterations());
}

void BM_BattleFrame(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle b(enemies);
    if (b.walking() != enemies) state.SkipWithError("the goblins did not all begin");
    auto& physics = b.world.system<engine::Physics2D>();
    double pairs = 0;
    for (auto _ : state) {
        b.world.step(kDt);
        pairs += static_cast<double>(physics.contactCount());
    }
    const auto* castle = b.world.findFirst<hillhold::CastleHealth>();
    if (!castle || castle->Health != 200) state.SkipWithError("a goblin reached the castle");
    if (b.walking() != enemies) state.SkipWithError("goblins stopped walking");
    report(state, enemies, pairs);
}
BENCHMARK(BM_BattleFrame)
    ->Arg(0)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// The same goblins with their colliders switched off for the timed frames: what the game's
// own work and the rest of the frame cost without the pairs (goblins then pass waypoints
// without noticing and stop at the next one, which costs a tick the same).
void BM_BattleFrameWithoutGoblinColliders(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    Battle b(enemies);
    for (const auto& e : b.battle->EnemyList)
        if (auto* c = e ? e->getComponent<engine::Collider2D>() : nullptr) c->setEnabled(false);
    auto& physics = b.world.system<engine::Physics2D>();
    double pairs = 0;
    for (auto _ : state) {
        b.world.step(kDt);
        pairs += static_cast<double>(physics.contactCount());
    }
    report(state, enemies, pairs);
}
BENCHMARK(BM_BattleFrameWithoutGoblinColliders)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
