// Our Physics2D against Box2D 2.4 on the same field (PhysicsField.hpp): the cost of one
// fixed step of 0.02 s, mean and 95th percentile, and of a point query; and a parity run
// that checks both report the same contacts.
//   cmake --preset release && cmake --build --preset release --target bench_PhysicsBench
//   build/release/bench_PhysicsBench
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "PhysicsField.hpp"
#include "platform/physics/HashGrid.hpp"

namespace {

using bench::Layout;

constexpr int kWarmupSteps = 50;  // past the first step, which begins every pair at once
constexpr int kParitySteps = 200;

// Times each step by itself for the percentile; the clock reads cost tens of nanoseconds.
template <class Field>
void timeSteps(benchmark::State& state, Field& field) {
    std::vector<double> micros;
    micros.reserve(4096);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        field.step();
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) state.counters["p95_us"] = micros[micros.size() * 95 / 100];
    state.counters["begins_per_step"] =
        benchmark::Counter(double(field.begins()) / double(micros.size()));
}

template <class Field>
void stepBench(benchmark::State& state) {
    const Layout layout = bench::makeLayout(int(state.range(0)));
    Field field(layout);
    for (int i = 0; i < kWarmupSteps; ++i) field.step();
    field.resetCounts();
    timeSteps(state, field);
}

void BM_OurStep(benchmark::State& state) {
    stepBench<bench::OurField>(state);
}
void BM_Box2DStep(benchmark::State& state) {
    stepBench<bench::Box2DField>(state);
}

std::vector<bench::Vec2> queryPoints() {
    engine::Random random(7);
    std::vector<bench::Vec2> points(1024);
    for (auto& p : points)
        p = {random.range(-bench::kHalfWidth, bench::kHalfWidth),
             random.range(-bench::kHalfHeight, bench::kHalfHeight)};
    return points;
}

template <class Field>
void queryBench(benchmark::State& state) {
    const Layout layout = bench::makeLayout(int(state.range(0)));
    Field field(layout);
    for (int i = 0; i < kWarmupSteps; ++i) field.step();
    const std::vector<bench::Vec2> points = queryPoints();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        auto found = field.query(points[i++ % points.size()]);
        benchmark::DoNotOptimize(found);
        hits += found ? 1 : 0;
    }
    state.counters["hit_rate"] = double(hits) / double(std::max<size_t>(i, 1));
}

void BM_OurPointQuery(benchmark::State& state) {
    queryBench<bench::OurField>(state);
}
void BM_Box2DPointQuery(benchmark::State& state) {
    queryBench<bench::Box2DField>(state);
}

// Box2D finds contacts at the start of its step, before the move; catchUp() brings it to
// where the step ended, so after each step both hold the contacts of the same positions.
// The first step is left out of the counts: Box2D also reports the positions before it.
void BM_PairParity(benchmark::State& state) {
    for (auto _ : state) {
        const Layout layout = bench::makeLayout(int(state.range(0)));
        bench::OurField ours(layout);
        bench::Box2DField theirs(layout);
        const std::vector<bench::Vec2> points = queryPoints();
        int stepsDiffering = 0, queriesDiffering = 0;
        for (int step = 0; step < kParitySteps; ++step) {
            ours.step();
            theirs.step();
            theirs.catchUp();
            if (step == 0) {
                ours.resetCounts();
                theirs.resetCounts();
            }
            const auto pairs = theirs.touchingPairs();
            bool same = pairs.size() == ours.contactCount();
            for (auto [a, b] : pairs) same = same && ours.touching(a, b);
            stepsDiffering += same ? 0 : 1;
            for (size_t k = size_t(step) % 8; k < points.size(); k += 64) {
                engine::Collider2D* mine = ours.query(points[k]);
                b2Fixture* other = theirs.query(points[k]);
                const bool agree = mine && other
                                       ? ours.indexOf(*mine) == other->GetUserData().pointer
                                       : !mine && !other;
                queriesDiffering += agree ? 0 : 1;
            }
        }
        state.counters["our_begins"] = double(ours.begins());
        state.counters["box2d_begins"] = double(theirs.begins());
        state.counters["our_ends"] = double(ours.ends());
        state.counters["box2d_ends"] = double(theirs.ends());
        state.counters["steps_differing"] = stepsDiffering;
        state.counters["queries_differing"] = queriesDiffering;
        const bool equal = ours.begins() == theirs.begins() && ours.ends() == theirs.ends() &&
                           stepsDiffering == 0 && queriesDiffering == 0;
        state.counters["equal"] = equal ? 1 : 0;
        if (!equal) state.SkipWithError("our contacts differ from Box2D's");
    }
}

// The broad phase we did not take, kept to show the choice: sort and sweep along x, with the
// order kept from step to step so the insertion sort has little to do.
class SortAndSweep {
  public:
    void pairs(const std::vector<engine::Aabb>& boxes, std::vector<engine::HashGrid::Pair>& out) {
        if (order_.size() != boxes.size()) {
            order_.resize(boxes.size());
            for (uint32_t i = 0; i < boxes.size(); ++i) order_[i] = i;
        }
        for (size_t i = 1; i < order_.size(); ++i) {
            const uint32_t v = order_[i];
            size_t j = i;
            for (; j > 0 && boxes[order_[j - 1]].min.x > boxes[v].min.x; --j)
                order_[j] = order_[j - 1];
            order_[j] = v;
        }
        for (size_t a = 0; a < order_.size(); ++a) {
            const engine::Aabb& box = boxes[order_[a]];
            for (size_t b = a + 1; b < order_.size() && boxes[order_[b]].min.x <= box.max.x; ++b)
                if (box.overlaps(boxes[order_[b]]))
                    out.push_back(std::minmax(order_[a], order_[b]));
        }
    }

  private:
    std::vector<uint32_t> order_;
};

// Both broad phases on the field's boxes as they move, the bodies moved without the rest of
// the engine; each iteration is one step's pair search.
template <bool kGrid>
void BM_BroadPhase(benchmark::State& state) {
    const Layout layout = bench::makeLayout(int(state.range(0)));
    std::vector<bench::Start> things = layout.movers;
    for (bench::Start s : layout.fallers) things.push_back({s.position, {0, -1}});
    std::vector<engine::Aabb> boxes(things.size());
    std::vector<engine::HashGrid::Pair> out;
    engine::HashGrid grid;
    SortAndSweep sweep;
    const bench::Vec2 half{bench::kRadius, bench::kRadius};
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < things.size(); ++i) {
            bench::bounce(things[i].position, things[i].velocity);
            things[i].position = things[i].position + things[i].velocity * bench::kStep;
            boxes[i] = {things[i].position - half, things[i].position + half};
        }
        out.clear();
        state.ResumeTiming();
        if constexpr (kGrid) {
            grid.build(boxes);
            grid.pairs(out);
        } else {
            sweep.pairs(boxes, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pairs"] = double(out.size());
}

}  // namespace

BENCHMARK(BM_OurStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurPointQuery)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK(BM_Box2DPointQuery)->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK_TEMPLATE(BM_BroadPhase, true)->Name("BM_BroadPhaseGrid")->Arg(100)->Arg(1000)->Arg(5000);
BENCHMARK_TEMPLATE(BM_BroadPhase, false)
    ->Name("BM_BroadPhaseSweep")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000);
BENCHMARK(BM_PairParity)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
