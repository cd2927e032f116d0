/*
 * Checks a nearest-point search against brute-force scans: first the grid alone, given bare
 * positions, then the nearestUnit front, given a list of components in a world. plainScan and the
 * fixture's plain compute the expected answer from the same data, so a grid and its reference must
 * be told of each change together. The registry tests put most of their queries inside a frame:
 * inFrame hands a callback to the Asker component and steps the world, and the callback runs
 * during that step. Random data comes from fixed seeds, so a failure comes back on the next run.
 */
#include "units/NearestUnit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/World.hpp"

namespace {

using engine::Vec2;
using hillhold::NearestUnit;

// Passed as a range it sets no limit, since every finite distance is below it.
constexpr float kInf = std::numeric_limits<float>::infinity();

// The scan the units' own rules describe: registration order, strictly nearer replaces.
int plainScan(const std::vector<Vec2>& at, Vec2 from, float range,
              const std::function<bool(uint32_t)>& accept) {
    // Stays -1 when nothing is accepted and in range, which is also what the grid must return
    // then.
    int best = -1;
    // Because a candidate must be strictly below this start value, an entry infinitely far away is
    // not chosen even with an infinite range.
    float bestDistance = kInf;
    for (uint32_t i = 0; i < at.size(); ++i) {
        if (!accept(i)) continue;
        const float d = (at[i] - from).length();
        // The range is inclusive, while the strict comparison keeps the lower index on a tie:
        // distances 5, 3, 3 give index 1. A NaN distance fails both tests.
        if (d <= range && d < bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

struct Spread {
    const char* name;
    std::function<Vec2(std::mt19937&)> point;
};

// Whole-unit coordinates make many exact ties; the others are the shapes battles take.
const std::vector<Spread>& spreads() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Spread> all = {
        {"field",
         [](std::mt19937& g) {
             return Vec2{std::uniform_real_distribution<float>(-12, 12)(g),
                         std::uniform_real_distribution<float>(-5, 5)(g)};
         }},
        {"lattice with ties",
         [](std::mt19937& g) {
             // Only 9 x 9 = 81 points exist, so a run with 300 entries must also hold several at
             // the same position.
             return Vec2{float(std::uniform_int_distribution<int>(-4, 4)(g)),
                         float(std::uniform_int_distribution<int>(-4, 4)(g))};
         }},
        {"one path",
         [](std::mt19937& g) {
             return Vec2{std::uniform_real_distribution<float>(-30, 30)(g), 0.5f};
         }},
        {"crowd at the castle",
         [](std::mt19937& g) {
             return Vec2{std::uniform_real_distribution<float>(-8.1f, -8)(g),
                         std::uniform_real_distribution<float>(0, 0.1f)(g)};
         }},
        {"one spot",
         [](std::mt19937&) {
             // Every entry is equally far from any query, so the answer rests on the tie rule
             // alone: the lowest accepted index in range.
             return Vec2{3, 3};
         }},
        {"far apart",
         [](std::mt19937& g) {
             return Vec2{std::uniform_real_distribution<float>(-1e6f, 1e6f)(g),
                         std::uniform_real_distribution<float>(-1e6f, 1e6f)(g)};
         }},
    };
    return all;
}

TEST(NearestUnitGrid, AgreesWithThePlainScanOnEveryShapeOfBattle) {
    std::mt19937 gen(7);
    for (const Spread& spread : spreads()) {
        SCOPED_TRACE(spread.name);
        // With n = 1 the only index is 0, so the odd filter refuses everything and the expected
        // answer is -1.
        for (int n : {1, 5, 40, 300}) {
            std::vector<Vec2> at(static_cast<size_t>(n));
            for (Vec2& p : at) p = spread.point(gen);
            std::vector<uint8_t> leftOut(static_cast<size_t>(n));
            // Nonzero means left out, which happens to about one entry in five.
            for (uint8_t& l : leftOut) l = gen() % 5 == 0;
            NearestUnit grid;
            grid.build(at, leftOut);
            for (int q = 0; q < 200; ++q) {
                // Queries from among the units, from around them and from far outside.
                Vec2 from = q % 3 == 0 ? at[size_t(q) % at.size()] : spread.point(gen);
                // Pushes the query far outside the entries: a field point at x = 12 becomes x =
                // 600.
                if (q % 7 == 0) from = from * 50.0f;
                // Odd queries have no limit; even ones get a range from 0 to 6, often too short to
                // reach anything.
                const float range = q % 2 ? kInf : std::uniform_real_distribution<float>(0, 6)(gen);
                auto odd = [](uint32_t i) { return i % 2 == 1; };
                auto all = [](uint32_t) { return true; };
                // The grid learned the left-out entries in build, so its own filters don't mention
                // them. The plain scan knows nothing of them and needs the flags in its filter.
                auto notLeftOut = [&](uint32_t i) { return !leftOut[i]; };
                auto oddNotLeftOut = [&](uint32_t i) { return odd(i) && !leftOut[i]; };
                ASSERT_EQ(grid.nearest(from, range, all), plainScan(at, from, range, notLeftOut))
                    << "n " << n << " query " << q;
                ASSERT_EQ(grid.nearest(from, range, odd), plainScan(at, from, range, oddNotLeftOut))
                    << "n " << n << " query " << q;
                // A first guess, even a refused or left-out one, changes nothing.
                const int hint = int(gen() % uint32_t(n + 1)) - 1;
                // The hint runs from -1, which names no entry, to n - 1. The remainder is cast to
                // int before 1 is taken off, so a draw of 0 becomes -1 and doesn't wrap.
                ASSERT_EQ(grid.nearest(from, range, odd, hint),
                          plainScan(at, from, range, oddNotLeftOut))
                    << "n " << n << " query " << q << " hint " << hint;
            }
        }
    }
}

TEST(NearestUnitGrid, StaysExactAsEntriesMoveNearAndFar) {
    std::mt19937 gen(11);
    std::vector<Vec2> at(200);
    for (Vec2& p : at)
        p = {std::uniform_real_distribution<float>(-10, 10)(gen),
             std::uniform_real_distribution<float>(-3, 3)(gen)};
    NearestUnit grid;
    grid.build(at);
    auto all = [](uint32_t) { return true; };
    for (int round = 0; round < 50; ++round) {
        // Small steps as walking units take, now and then a jump across the field.
        for (int k = 0; k < 20; ++k) {
            const uint32_t i = uint32_t(gen() % at.size());
            // The first of the 20 moves may jump up to 15 on each axis, the rest up to 0.5. Moves
            // add up over the rounds, so entries can drift out of the box they were built in.
            const float reach = k == 0 ? 15.0f : 0.5f;
            // The position is changed here and then reported to the grid; without both, the two
            // searches would work on different data.
            at[i] = at[i] + Vec2{std::uniform_real_distribution<float>(-reach, reach)(gen),
                                 std::uniform_real_distribution<float>(-reach, reach)(gen)};
            grid.move(i, at[i]);
        }
        for (int q = 0; q < 20; ++q) {
            const Vec2 from{std::uniform_real_distribution<float>(-12, 12)(gen),
                            std::uniform_real_distribution<float>(-4, 4)(gen)};
            // One expected value serves both queries, because a hint, here a random valid index,
            // must not alter the result.
            const int expected = plainScan(at, from, kInf, all);
            ASSERT_EQ(grid.nearest(from, kInf, all), expected) << round;
            // Last round's answer as the first guess, as units pass it.
            ASSERT_EQ(grid.nearest(from, kInf, all, int(gen() % at.size())), expected) << round;
        }
    }
}

TEST(NearestUnitGrid, EqualDistancesGoToTheEarlierEntryWhicheverCellItIsIn) {
    // Four entries 1 away in four directions (four different cells), listed in every order.
    const std::vector<Vec2> ring = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (uint32_t first = 0; first < 4; ++first) {
        std::vector<Vec2> at;
        // Rotates the ring so that each direction is listed first once: first = 1 gives (0,1),
        // (-1,0), (0,-1), (1,0).
        for (uint32_t k = 0; k < 4; ++k) at.push_back(ring[(first + k) % 4]);
        // The fillers lie at least 30 away, so they enlarge the grid's contents without ever being
        // the answer.
        for (int filler = 0; filler < 40; ++filler) at.push_back({30.0f + float(filler), 9});
        NearestUnit grid;
        grid.build(at);
        auto all = [](uint32_t) { return true; };
        // With entry 0 refused, 1, 2 and 3 still tie at distance 1, so 1 must win.
        auto notFirst = [](uint32_t i) { return i != 0; };
        EXPECT_EQ(grid.nearest({0, 0}, kInf, all), 0);
        EXPECT_EQ(grid.nearest({0, 0}, kInf, notFirst), 1);
        EXPECT_EQ(grid.nearest({0, 0}, kInf, all, 3), 0);  // a later tied guess loses
    }
}

TEST(NearestUnitGrid, RangeIsInclusiveAndUnusableInputsFindNothing) {
    // Seen from the origin, entry 0 is exactly 3 away and entry 1 exactly 4.
    std::vector<Vec2> at = {{3, 0}, {0, 4}};
    for (int i = 0; i < 30; ++i) at.push_back({100.0f + float(i), 100});
    // Entries 32 and 33 have no usable position. They must neither be returned nor disturb the
    // search for the others.
    at.push_back({std::nanf(""), 0});
    at.push_back({kInf, 0});
    NearestUnit grid;
    grid.build(at);
    auto all = [](uint32_t) { return true; };
    // The first two cases straddle the limit: range 3 reaches the entry at 3, the next smaller
    // float does not. In the last, entry 1 is 0.1 away and entry 0 about 4.9.
    struct Case {
        Vec2 from;
        float range;
        int want;
    } cases[] = {
        {{0, 0}, 3.0f, 0},
        {{0, 0}, std::nextafter(3.0f, 0.0f), -1},
        {{0, 0}, -1.0f, -1},
        {{0, 0}, std::nanf(""), -1},
        {{std::nanf(""), 0}, kInf, -1},
        {{kInf, 0}, kInf, -1},
        {{0, 3.9f}, kInf, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.nearest(c.from, c.range, all), c.want)
            << c.from.x << "," << c.from.y << " range " << c.range;
    NearestUnit empty;
    empty.build({});
    EXPECT_EQ(empty.nearest({0, 0}, kInf, all), -1);
}

// --- the registry front, inside frames --------------------------------------------------------

struct Unit : engine::Component {
    // Tests set this directly and report it to nobody, so a scan that skips the dead has to notice
    // the change by itself.
    bool isDead = false;
};

// Asks for the nearest unit during its tick, as troops, towers and enemies do.
struct Asker : engine::Component {
    std::function<void()> onTick;
    void tick() override {
        // Empty except during inFrame, so a bare world.step runs no check.
        if (onTick) onTick();
    }
};

class NearestUnitRegistry : public ::testing::Test {
  protected:
    NearestUnitRegistry() {
        world.makeCurrent();
        asker = &world.createObject("Asker").addComponent<Asker>();
        // The first scan of a world sets up its snapshots, which serve from the next frame on.
        inFrame([&] { nearest({0, 0}); });
    }
    Unit& unit(Vec2 at, bool dead = false) {
        engine::GameObject& go = world.createObject("Unit");
        // The depth of 7 must not count: plain measures x and y only.
        go.transform().setPosition({at.x, at.y, 7});
        Unit& u = go.addComponent<Unit>();
        u.isDead = dead;
        list.push_back(&u);
        return u;
    }
    // Applies plainScan's rule to the live list, reading positions and flags at the time of the
    // call; null means none found.
    Unit* plain(Vec2 from, float range, bool skipDead) const {
        Unit* best = nullptr;
        float bestDistance = kInf;
        for (const auto& r : list) {
            Unit* u = r.get();
            // A reference whose unit is gone yields null, so this test must come before the flag
            // is read.
            if (!u || (skipDead && u->isDead)) continue;
            const float d = (u->transform().localPosition().xy() - from).length();
            if (d <= range && d < bestDistance) {
                bestDistance = d;
                best = u;
            }
        }
        return best;
    }
    // Runs `check` inside the next frame's tick phase.
    void inFrame(std::function<void()> check) {
        // The callback may capture the caller's locals by reference, because it runs within the
        // step below and is cleared before returning.
        asker->onTick = std::move(check);
        world.step(0.02);
        asker->onTick = nullptr;
    }
    Unit* nearest(Vec2 from, float range = kInf, bool skipDead = false) {
        return hillhold::nearestUnit(world, list, from, range, skipDead);
    }

    engine::World world;
    Asker* asker = nullptr;
    std::vector<engine::Ref<Unit>> list;
};

TEST_F(NearestUnitRegistry, SkipsDestroyedAndDeadUnitsAndHonoursTheRange) {
    std::mt19937 gen(3);
    for (int i = 0; i < 60; ++i)
        unit({std::uniform_real_distribution<float>(-10, 10)(gen),
              std::uniform_real_distribution<float>(-3, 3)(gen)},
             i % 4 == 0);
    world.step(0.02);
    // Destroys 12 units: 1, 6, 11 and so on to 56. Three of them, 16, 36 and 56, are also flagged
    // dead, so both reasons to skip overlap.
    for (int i = 1; i < 60; i += 5) world.destroy(list[size_t(i)]->gameObject());
    world.step(0.02);
    for (int frame = 0; frame < 3; ++frame)
        inFrame([&] {
            // A failed ASSERT here leaves only this callback; the loop outside goes on with the
            // next frame.
            for (int q = 0; q < 100; ++q) {
                const Vec2 from{std::uniform_real_distribution<float>(-12, 12)(gen),
                                std::uniform_real_distribution<float>(-4, 4)(gen)};
                const float range = q % 2 ? kInf : 2.5f;
                for (bool skipDead : {false, true})
                    ASSERT_EQ(nearest(from, range, skipDead), plain(from, range, skipDead)) << q;
            }
        });
    // Outside a frame the front scans the list itself, with the same answers.
    EXPECT_EQ(nearest({0, 0}, 2.5f, true), plain({0, 0}, 2.5f, true));
}

TEST_F(NearestUnitRegistry, SeesChangesMadeEarlierInTheSameFrame) {
    for (int i = 0; i < 40; ++i) unit({float(i), 0});
    world.step(0.02);
    inFrame([&] {
        // Units stand at x = 0 to 39, so from x = -1 the first is 1 away and the second 2.
        EXPECT_EQ(nearest({-1, 0}), list[0].get());
        // A unit dies and another moves and reports it: the next scan already knows.
        list[0]->isDead = true;
        EXPECT_EQ(nearest({-1, 0}, kInf, true), list[1].get());
        list[30]->transform().setPosition({-0.5f, 0, 0});
        // Must follow setPosition, so that the report finds the new place. At x = -0.5 the unit is
        // 0.5 away and beats the first one.
        hillhold::unitMoved(*list[30]);
        EXPECT_EQ(nearest({-1, 0}), list[30].get());
        // Taken out of the registry (the registry's storage stays where it was).
        list.erase(list.begin() + 30);
        // The first unit is still flagged dead, but this query doesn't skip the dead, so it wins
        // again at distance 1.
        EXPECT_EQ(nearest({-1, 0}), list[0].get());
        // One out and one in, same length and storage: caught when a shifted entry is met.
        ASSERT_GE(list.capacity(), list.size() + 1);
        // The list goes from 39 entries to 38 and back to 39 with the newcomer. The capacity check
        // above ensures that push_back does not reallocate, which would give the change away.
        list.erase(list.begin());
        Unit& newcomer = unit({-0.9f, 0});
        // The newcomer is 0.1 away, the nearest remaining old unit 2.
        EXPECT_EQ(nearest({-1, 0}), &newcomer);
    });
}

}  // namespace
