// The playtest bot's whole battle, headless, as `hillhold sim` plays it: one attempt at a
// mission of the bot fixture (tests/fixtures/bot) from a fresh profile, the content loaded,
// every frame of 0.02 s stepped with the bot looking and pressing, the replay recorded, the
// shop visited after it. Reports `speed`, game seconds played per wall-clock second (the
// "times real time" figure of docs/performance.md), besides the wall time of one attempt.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/bot/BotPolicy.hpp"
#include "app/sim/CampaignRunner.hpp"
#include "app/sim/MissionTable.hpp"

namespace {

std::string fixtures() {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/fixtures/";
}

void attempt(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    const sim::FixtureMissions missions(fixtures() + "bot", fixtures() + "shop");
    const bot::BotPolicy policy;
    double gameSeconds = 0;
    for (auto _ : state) {
        sim::CampaignRunner::Options o;
        o.first = o.last = mission;
        bot::BotPolicy once = policy;
        once.retries = 0;
        sim::CampaignRunner runner(missions, once, o);
        const auto rows = runner.run(nullptr);
        gameSeconds += rows.front().gameSeconds;
    }
    state.counters["speed"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

}  // namespace

// 1: the fixture mission (13 goblins and a boss, about 63 s); 2: the crowded one (31, 66 s);
// 3: the overrun (180 bosses, lost in about 50 s).
BENCHMARK(attempt)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
