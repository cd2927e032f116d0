// The peak of a battle in the fixture battle (tests/fixtures/battle, mission 1): at full size
// 2,000 goblins, 500 troops of the four kinds, 25 towers of the four kinds and 100 falling
// stones, with the arrows the towers shoot. A smaller battle scales every count with the
// goblins (250 goblins: 62 troops, 3 towers, 12 stones), so the cost per unit compares.
//
// Goblins stand spread over the field east of the troops and walk their paths; troops stand
// west of them in attack mode, so every troop runs at its nearest goblin; towers stand in a
// block by the castle and shoot the nearest goblin in range. After a second of that, the
// stones are dropped over the field and 2 s of frames are timed one by one: each frame is
// the whole simulation (its fixed step with contacts, every tick and scan, the routines).
// Frames are 0.02 s, one fixed step each, so no frame catches up a second step.
// On one field a smaller battle is also a sparser one: at 250 goblins each troop touches a
// sixth of the goblins it touches at 2,000. BM_PeakBattleFrameSameCrowd runs the smaller
// battle with each army's ground shrunk towards its front (the gap between them kept) until it
// is as crowded as the full battle, so that the cost per unit compares work of the same kind.
//
// BM_PeakBattleWholeFight plays the same battle on for 20 s past its warm-up, timing every
// frame: dead goblins keep their colliders with the default profile, so troops keep pairing
// with them and the pairs climb after the window the other benchmarks time. It reports the
// whole span and its costliest window of the same 120 frames.
//
// BM_PeakBox2DStep builds the same bodies in Box2D 2.4 as dynamic sensors, filtered as the
// collision layers have it, and times its step alone. It is one snapshot: the bodies start
// where ours stand at the window and move on straight, constant velocities (goblins west,
// troops east, stones falling, arrows straight on), with no deaths and no new arrows. It is
// not our battle's physics frame by frame, only a step of the same bodies on the same ground.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "FixtureBattle.hpp"
#include "battle/GameplayController.hpp"
#include "battle/Projectile.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/World.hpp"
#include "spells/Stone.hpp"
#include "units/EnemyController.hpp"
#include "units/GuardController.hpp"

namespace {

constexpr double kDt = 0.02;
constexpr int kWarmFrames = 50;     // 1 s: every unit has begun, troops and towers engaged
constexpr int kTimedFrames = 120;   // 2.4 s, within a stone's 3 s life
constexpr int kFightFrames = 1000;  // 20 s
constexpr int kFullEnemies = 2000;
constexpr float kGapX = -1.5f;  // between the troops' ground and the goblins'

struct Counts {
    int enemies, troops, towers, stones;
    float spread = 1;  // of the field, in each direction, about the gap between the armies
    int units() const { return enemies + troops + towers + stones; }
};

Counts countsFor(int enemies) {
    const auto scaled = [&](int full) { return std::max(1, full * enemies / kFullEnemies); };
    return {enemies, scaled(500), scaled(25), scaled(100)};
}

// As many units to the square unit as the full battle has.
Counts sameCrowdCountsFor(int enemies) {
    Counts n = countsFor(enemies);
    n.spread = std::sqrt(float(enemies) / float(kFullEnemies));
    return n;
}

const engine::Template& templateNamed(const char* name) {
    const engine::Template* t = bench::fixtureBattleContent().findTemplate(name);
    if (!t) throw std::runtime_error(std::string("no template ") + name);
    return *t;
}

// The battle at its peak, `kWarmFrames` in, with its stones just dropped.
class PeakBattle {
  public:
    explicit PeakBattle(const Counts& n) : counts(n) {
        battle = &bench::loadFixtureMission(world, kDt);
        engine::Random& random = world.random();
        // A place drawn over the full ground, drawn in by the spread towards `anchorX`.
        const auto at = [&](float x0, float x1, float y0, float y1, float anchorX) {
            const float x = random.range(x0, x1), y = random.range(y0, y1);
            if (n.spread == 1) return engine::Vec3(x, y, 0);
            return engine::Vec3(anchorX + (x - anchorX) * n.spread, y * n.spread, 0);
        };
        // Each army drawn in towards its front, so the gap between them stays.
        const char* goblins[] = {"GoblinA", "GoblinB", "GoblinC"};
        for (int i = 0; i < n.enemies; ++i)
            world.instantiate(templateNamed(goblins[i % 3]), at(-1.0f, 9.0f, -3.5f, 3.5f, -1.0f));
        const char* troops[] = {"Troop1", "Troop2", "Troop3", "Troop4"};
        for (int i = 0; i < n.troops; ++i)
            world.instantiate(templateNamed(troops[i % 4]), at(-5.5f, -2.0f, -3.5f, 3.5f, -2.0f));
        const char* towers[] = {"ArcherTower", "CrossbowTower", "LongbowTower", "RedTower"};
        for (int i = 0; i < n.towers; ++i)
            world.instantiate(templateNamed(towers[i % 4]),
                              {-6.5f + float(i % 5) * 0.9f, -3.6f + float(i / 5) * 1.8f, 0});
        // Attack mode: troops go for the nearest goblin wherever it is.
        battle->CanAttack = true;
        battle->Attack = true;
        for (int f = 0; f < kWarmFrames; ++f) world.step(kDt);
        const engine::Template& stone = templateNamed("Stone");
        for (int i = 0; i < n.stones; ++i)
            world.instantiate(stone, at(-6.0f, 9.0f, -2.0f, 6.0f, kGapX));
        world.step(kDt);
    }

    engine::World world{1};
    hillhold::GameplayController* battle = nullptr;
    Counts counts;
};

struct Samples {
    std::vector<double> seconds;

    void report(benchmark::State& state, const Counts& n) {
        std::vector<double> s = seconds;
        std::sort(s.begin(), s.end());
        double sum = 0;
        for (double x : s) sum += x;
        const double mean = sum / double(s.size());
        const double median = s[s.size() / 2];
        const double p95 =
            s[std::min(s.size() - 1, size_t(std::ceil(0.95 * double(s.size()))) - 1)];
        state.counters["median_us"] = median * 1e6;
        state.counters["p95_us"] = p95 * 1e6;
        state.counters["mean_us"] = mean * 1e6;
        state.counters["p95_over_mean"] = p95 / mean;
        state.counters["per_unit_ns"] = mean * 1e9 / double(n.units());
    }

    // The costliest run of kTimedFrames frames, and where it starts (seconds after the start
    // of the window the other benchmarks time).
    void reportWorstWindow(benchmark::State& state) const {
        double sum = 0, worst = 0;
        size_t worstAt = 0;
        for (size_t i = 0; i < seconds.size(); ++i) {
            sum += seconds[i];
            if (i >= size_t(kTimedFrames)) sum -= seconds[i - kTimedFrames];
            if (i + 1 >= size_t(kTimedFrames) && sum > worst) {
                worst = sum;
                worstAt = i + 1 - kTimedFrames;
            }
        }
        state.counters["worst_window_mean_us"] = worst / kTimedFrames * 1e6;
        state.counters["worst_window_at_s"] = double(worstAt) * kDt;
    }
};

template <typename F>
double timed(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void runPeakFrames(benchmark::State& state, const Counts& n) {
    PeakBattle b(n);
    Samples samples;
    auto& physics = b.world.system<engine::Physics2D>();
    double pairs = 0;
    for (auto _ : state) {
        const double s = timed([&] { b.world.step(kDt); });
        state.SetIterationTime(s);
        samples.seconds.push_back(s);
        pairs += double(physics.contactCount());
    }
    samples.report(state, n);
    state.counters["pairs"] = pairs / double(state.iterations());
    state.counters["arrows"] = double(b.world.findAll<hillhold::Projectile>().size());
    state.counters["stones"] = double(b.world.findAll<hillhold::Stone>().size());
    state.counters["troops"] = double(b.world.findAll<hillhold::GuardController>().size());
    int walking = 0;
    for (auto* e : b.world.findAll<hillhold::EnemyController>()) walking += e->isDead ? 0 : 1;
    state.counters["goblins"] = walking;
}

void BM_PeakBattleFrame(benchmark::State& state) {
    runPeakFrames(state, countsFor(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PeakBattleFrame)
    ->Arg(250)
    ->Arg(kFullEnemies)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PeakBattleFrameSameCrowd(benchmark::State& state) {
    runPeakFrames(state, sameCrowdCountsFor(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PeakBattleFrameSameCrowd)
    ->Arg(250)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PeakBattleWholeFight(benchmark::State& state) {
    const Counts n = countsFor(static_cast<int>(state.range(0)));
    PeakBattle b(n);
    Samples samples;
    auto& physics = b.world.system<engine::Physics2D>();
    double pairsMax = 0;
    for (auto _ : state) {
        const double s = timed([&] { b.world.step(kDt); });
        state.SetIterationTime(s);
        samples.seconds.push_back(s);
        pairsMax = std::max(pairsMax, double(physics.contactCount()));
    }
    samples.report(state, n);
    samples.reportWorstWindow(state);
    state.counters["pairs_max"] = pairsMax;
    int walking = 0;
    for (auto* e : b.world.findAll<hillhold::EnemyController>()) walking += e->isDead ? 0 : 1;
    state.counters["goblins_left"] = walking;
}
BENCHMARK(BM_PeakBattleWholeFight)
    ->Arg(250)
    ->Arg(kFullEnemies)
    ->Iterations(kFightFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Box2D 2.4 with a dynamic sensor body for every active collider of the peak battle, at its
// place and with its shape; goblins walk west, troops east, stones fall, arrows keep their
// velocity. The layers become filter bits, with the layer matrix as the masks.
class Box2DPeak {
  public:
    explicit Box2DPeak(PeakBattle& b) : world_(b2Vec2(0, -9.81f)) {
        world_.SetContinuousPhysics(false);
        const auto& physics = b.world.system<engine::Physics2D>();
        const auto& layers = physics.layers();
        // Bit 15 stands for colliders on a layer the manifest does not list.
        if (layers.size() > 15) throw std::runtime_error("Box2D filters hold 15 layers here");
        for (size_t i = 0; i < layers.size(); ++i) {
            uint16_t mask = kUnlisted;
            for (size_t j = 0; j < layers.size(); ++j)
                if (physics.layersCollide(layers[i], layers[j])) mask |= uint16_t(1u << j);
            filters_[layers[i]] = {uint16_t(1u << i), mask};
        }
        for (engine::Collider2D* c : b.world.findAll<engine::Collider2D>()) {
            if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
            add(*c);
        }
    }
    void step() {
        for (size_t i = 0; i < bodies_.size(); ++i)
            if (walkers_[i]) bodies_[i]->SetLinearVelocity(velocity_[i]);
        world_.Step(float(kDt), 8, 3);
    }
    size_t bodies() const { return bodies_.size(); }
    int contacts() { return world_.GetContactCount(); }

    // Drives every body along our collider's path instead: the velocity that takes it from
    // where it is to where ours stands now, bodies made for new colliders (arrows), dropped for
    // destroyed ones, and switched off and on with theirs (untimed).
    void follow(engine::World& ours) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            if (!bodies_[i] || colliders_[i]) continue;
            world_.DestroyBody(bodies_[i]);
            bodies_[i] = nullptr;
            known_.erase(addresses_[i]);
        }
        for (engine::Collider2D* c : ours.findAll<engine::Collider2D>())
            if (!known_.count(c)) add(*c);
        for (size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* body = bodies_[i];
            const engine::Collider2D* c = colliders_[i].get();
            if (!body || !c) continue;
            body->SetGravityScale(0);
            walkers_[i] = false;
            const bool on = c->enabled() && c->gameObject().activeInHierarchy();
            if (body->IsEnabled() != on) body->SetEnabled(on);
            const engine::Vec3 p = c->transform().position();
            const b2Vec2 at = body->GetPosition();
            body->SetLinearVelocity(b2Vec2((p.x - at.x) / float(kDt), (p.y - at.y) / float(kDt)));
        }
    }

  private:
    void add(engine::Collider2D& c) {
        engine::GameObject& go = c.gameObject();
        const engine::Vec3 p = c.transform().position();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.allowSleep = false;
        def.gravityScale = 0;
        b2Vec2 v(0, 0);
        bool walker = false;
        if (auto* e = go.getComponent<hillhold::EnemyController>()) {
            v = b2Vec2(-e->StartingMoveSpeed, 0);
            walker = true;
        } else if (auto* g = go.getComponent<hillhold::GuardController>()) {
            v = b2Vec2(g->startingMoveSpeed, 0);
            walker = true;
        } else if (go.getComponent<hillhold::Stone>()) {
            def.gravityScale = 1;
        } else if (auto* rb = go.getComponent<engine::Rigidbody2D>()) {
            v = b2Vec2(rb->velocity.x, rb->velocity.y);
            walker = true;
        }
        def.linearVelocity = v;
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef fix;
        const engine::Vec3 scale = c.transform().localScale();
        if (c.shape == engine::Collider2D::Shape::Circle) {
            circle.m_radius = c.radius * std::max(std::abs(scale.x), std::abs(scale.y));
            fix.shape = &circle;
        } else {
            box.SetAsBox(c.size.x * std::abs(scale.x) / 2, c.size.y * std::abs(scale.y) / 2);
            fix.shape = &box;
        }
        fix.density = 1;
        fix.isSensor = true;
        // A collider on a layer the manifest does not list touches everything.
        const auto filter = filters_.find(c.layer);
        fix.filter.categoryBits = filter == filters_.end() ? kUnlisted : filter->second.first;
        fix.filter.maskBits = filter == filters_.end() ? 0xFFFF : filter->second.second;
        body->CreateFixture(&fix);
        bodies_.push_back(body);
        colliders_.emplace_back(&c);
        addresses_.push_back(&c);
        known_.insert(&c);
        velocity_.push_back(v);
        walkers_.push_back(walker);
    }

    static constexpr uint16_t kUnlisted = 0x8000;
    b2World world_;
    std::map<std::string, std::pair<uint16_t, uint16_t>> filters_;  // category, mask
    std::vector<b2Body*> bodies_;  // null once its collider is gone
    std::vector<engine::Ref<engine::Collider2D>> colliders_;
    std::vector<const engine::Collider2D*> addresses_;
    std::unordered_set<const engine::Collider2D*> known_;
    std::vector<b2Vec2> velocity_;
    std::vector<bool> walkers_;
};

void BM_PeakBox2DStep(benchmark::State& state) {
    const Counts n = countsFor(static_cast<int>(state.range(0)));
    PeakBattle b(n);
    Box2DPeak box2d(b);
    Samples samples;
    for (auto _ : state) {
        const double s = timed([&] { box2d.step(); });
        state.SetIterationTime(s);
        samples.seconds.push_back(s);
    }
    samples.report(state, n);
    state.counters["bodies"] = double(box2d.bodies());
}
BENCHMARK(BM_PeakBox2DStep)
    ->Arg(250)
    ->Arg(kFullEnemies)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Box2D's step along our battle: each frame ours runs (untimed), Box2D's bodies are driven to
// where our colliders went, and its step alone is timed. The timed window, as
// BM_PeakBattleFrame, and the whole fight, as BM_PeakBattleWholeFight.
void runBox2DAlongOurs(benchmark::State& state) {
    const Counts n = countsFor(static_cast<int>(state.range(0)));
    PeakBattle b(n);
    Box2DPeak box2d(b);
    Samples samples;
    double contacts = 0;
    for (auto _ : state) {
        b.world.step(kDt);
        box2d.follow(b.world);
        const double s = timed([&] { box2d.step(); });
        state.SetIterationTime(s);
        samples.seconds.push_back(s);
        contacts += box2d.contacts();
    }
    samples.report(state, n);
    samples.reportWorstWindow(state);
    state.counters["box2d_contacts"] = contacts / double(state.iterations());
}

void BM_PeakBox2DAlongOursWindow(benchmark::State& state) {
    runBox2DAlongOurs(state);
}
BENCHMARK(BM_PeakBox2DAlongOursWindow)
    ->Arg(kFullEnemies)
    ->Iterations(kTimedFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_PeakBox2DAlongOursWholeFight(benchmark::State& state) {
    runBox2DAlongOurs(state);
}
BENCHMARK(BM_PeakBox2DAlongOursWholeFight)
    ->Arg(kFullEnemies)
    ->Iterations(kFightFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
