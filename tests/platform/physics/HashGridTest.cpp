#include "platform/physics/HashGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/math/Random.hpp"

using namespace engine;

namespace {

using Pairs = std::vector<HashGrid::Pair>;

Pairs bruteForce(const std::vector<Aabb>& boxes) {
    Pairs out;
    for (uint32_t i = 0; i < boxes.size(); ++i)
        for (uint32_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].valid() && boxes[j].valid() && boxes[i].overlaps(boxes[j]))
                out.push_back({i, j});
    return out;
}

Pairs fromGrid(const HashGrid& grid) {
    Pairs out;
    grid.pairs(out);
    std::sort(out.begin(), out.end());
    return out;
}

// A field of small boxes with what tends to break grids mixed in: boxes far larger than
// the cells, points, copies, NaN, edges that fall on cell lines and, when asked, far
// outliers (which switch the grid from rows of cells to a mixing hash).
std::vector<Aabb> awkwardField(Random& random, int n, bool outliers = true) {
    std::vector<Aabb> boxes;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < n; ++i) {
        const Vec2 c{random.range(-20.0f, 20.0f), random.range(-10.0f, 10.0f)};
        const Vec2 h{random.range(0.1f, 1.0f), random.range(0.1f, 1.0f)};
        boxes.push_back({c - h, c + h});
        switch (random.range(0, 12)) {
            case 0:
                boxes.push_back({c - Vec2{15, 3}, c + Vec2{15, 3}});
                break;
            case 1:
                boxes.push_back({c, c});
                break;
            case 2:
                boxes.push_back(boxes.back());
                break;
            case 3:
                if (outliers) boxes.push_back({c + Vec2{1e7f, 0}, c + Vec2{1e7f + 1, 1}});
                break;
            case 4:
                boxes.push_back({{nan, 0}, {nan, 1}});
                break;
            case 5:
                boxes.push_back({{0, 0}, {1, 1}});
                break;
            default:
                break;
        }
    }
    if (outliers) boxes.push_back({{-1e30f, -1}, {1e30f, 1}});  // a line across everything
    return boxes;
}

TEST(HashGridTest, PairsAreExactlyTheOverlappingBoxesOnce) {
    for (bool outliers : {false, true})
        for (int n : {0, 1, 2, 40, 400, 2000}) {
            Random random(uint64_t(n) + 7);
            const std::vector<Aabb> boxes = awkwardField(random, n, outliers);
            HashGrid grid;
            grid.build(boxes);
            EXPECT_EQ(fromGrid(grid), bruteForce(boxes)) << n << " boxes, outliers " << outliers;
        }
}

// A rebuild reuses the grid's memory; nothing of the old boxes may linger.
TEST(HashGridTest, RebuildForgetsTheOldBoxes) {
    Random random(3);
    HashGrid grid;
    grid.build(awkwardField(random, 300));
    const std::vector<Aabb> few = {{{0, 0}, {1, 1}}, {{0.5f, 0.5f}, {2, 2}}, {{5, 5}, {6, 6}}};
    grid.build(few);
    EXPECT_EQ(fromGrid(grid), (Pairs{{0, 1}}));
    std::vector<uint32_t> hits;
    grid.at({0.7f, 0.7f}, hits);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (std::vector<uint32_t>{0, 1}));
}

// Two grids in shared cells, as the layers use them: every pair across, once, whichever side
// asks, with crowds of narrow and of flat boxes so that the finer cells differ by axis.
TEST(HashGridTest, CrossPairsAreExactlyTheOverlapsAcross) {
    for (bool outliers : {false, true})
        for (int n : {1, 40, 1500}) {
            Random random(uint64_t(n) + 19);
            std::vector<Aabb> boxes = awkwardField(random, n, outliers);
            std::vector<uint32_t> left, right;
            for (uint32_t i = 0; i < boxes.size(); ++i) {
                if (i % 3 == 0) {  // a flat box on the left side
                    const Vec2 c = boxes[i].min;
                    if (c.x == c.x) boxes[i] = {c, c + Vec2{random.range(0.1f, 2.0f), 0.05f}};
                }
                (i % 3 == 0 ? left : right).push_back(i);
            }
            Pairs expected;
            for (uint32_t i : left)
                for (uint32_t j : right)
                    if (boxes[i].valid() && boxes[j].valid() && boxes[i].overlaps(boxes[j]))
                        expected.push_back(std::minmax(i, j));
            std::sort(expected.begin(), expected.end());
            HashGrid a, b;
            const HashGrid::Cells cells = a.pickCells(boxes);
            a.build(boxes, left, cells);
            b.build(boxes, right, cells);
            for (bool leftAsks : {true, false}) {
                Pairs got;
                (leftAsks ? a : b).crossPairs(leftAsks ? b : a, got);
                std::sort(got.begin(), got.end());
                EXPECT_EQ(got, expected)
                    << n << " boxes, outliers " << outliers << ", left asks " << leftAsks;
            }
        }
}

TEST(HashGridTest, AtFindsEveryBoxHoldingThePoint) {
    for (bool outliers : {false, true}) {
        Random random(11);
        const std::vector<Aabb> boxes = awkwardField(random, 300, outliers);
        HashGrid grid;
        grid.build(boxes);
        for (int k = 0; k < 500; ++k) {
            // Corners as well as random points: boundaries count.
            const Vec2 p = k % 5 == 0
                               ? boxes[size_t(k) % boxes.size()].max
                               : Vec2{random.range(-22.0f, 22.0f), random.range(-12.0f, 12.0f)};
            std::vector<uint32_t> hits, expected;
            grid.at(p, hits);
            std::sort(hits.begin(), hits.end());
            for (uint32_t i = 0; i < boxes.size(); ++i)
                if (boxes[i].valid() && boxes[i].contains(p)) expected.push_back(i);
            ASSERT_EQ(hits, expected) << "at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
