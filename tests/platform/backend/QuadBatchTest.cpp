/*
 * Checks how textured quads are grouped into draw calls without touching a GPU. Tests feed quads
 * to a batch through add and read back runs, vertices and the shared indices. The helpers flatten
 * the runs into plain lists, so a whole grouping is compared at once. Two rules pull against each
 * other throughout: fewer calls are wanted, but a quad may only move earlier when nothing it
 * passes over touches it. With more than one texture unit, a run also stands for several textures.
 */
#include "platform/backend/gl/QuadBatch.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Top left, top right, bottom right, bottom left, with y up: the corner order that the indices and
// texture corners rely on. The quad covers all of clip space, so any two of them touch.
const std::array<Vec2, 4> kCorners{Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}};

// Reads only the first texture of a run, hence the check that it has one unit; meant for batches
// left at their default unit count.
std::vector<std::pair<int, size_t>> runsOf(const QuadBatch& b) {
    std::vector<std::pair<int, size_t>> out;
    for (const QuadRun& r : b.runs()) {
        EXPECT_EQ(r.units, 1);
        out.emplace_back(r.textures[0], r.count);
    }
    return out;
}

TEST(QuadBatch, GroupsConsecutiveQuadsOfOneTextureIntoRuns) {
    QuadBatch batch;
    // The quads all overlap, so the last one cannot go back to the first run of texture 0 and must
    // open a third.
    for (int texture : {0, 0, 1, 1, 1, 0}) batch.add(kCorners, {}, {}, texture);
    using Runs = std::vector<std::pair<int, size_t>>;
    EXPECT_EQ(runsOf(batch), (Runs{{0, 2}, {1, 3}, {0, 1}}));
    EXPECT_EQ(batch.runs()[1].first, 2u);
    EXPECT_EQ(batch.runs()[2].first, 5u);

    batch.clear();
    EXPECT_TRUE(batch.runs().empty());
    EXPECT_EQ(batch.quadCount(), 0u);
}

// A square of side 0.2 with its left edge at x, bottom at y.
std::array<Vec2, 4> square(float x, float y) {
    return {Vec2{x, y + 0.2f}, Vec2{x + 0.2f, y + 0.2f}, Vec2{x + 0.2f, y}, Vec2{x, y}};
}

// Each case gives the quads as added and the order they end up in. In the first, the quad at 1
// passes the one at 0.5 to join texture 0, so the left edges read 0, 1, 0.5.
TEST(QuadBatch, AQuadJoinsTheLastRunOfItsTextureWhenNoRunBetweenTouchesIt) {
    using Runs = std::vector<std::pair<int, size_t>>;
    struct Quad {
        float x;
        int texture;
    };
    struct Case {
        const char* what;
        std::vector<Quad> quads;  // all at y = 0, in drawing order
        Runs runs;
        std::vector<float> order;  // left edges as drawn
    } const cases[] = {
        {"apart: the third goes back to the first",
         {{0, 0}, {0.5f, 1}, {1, 0}},
         {{0, 2}, {1, 1}},
         {0, 1, 0.5f}},
        {"over the second: it stays on top, not back with the first",
         {{0, 0}, {0.5f, 1}, {0.6f, 0}},
         {{0, 1}, {1, 1}, {0, 1}},
         {0, 0.5f, 0.6f}},
        {"edges that meet count as touching",
         {{0, 0}, {0.5f, 1}, {0.7f, 0}},
         {{0, 1}, {1, 1}, {0, 1}},
         {0, 0.5f, 0.7f}},
        {"past two runs it does not touch",
         {{0, 0}, {0.5f, 1}, {1, 2}, {1.5f, 0}},
         {{0, 2}, {1, 1}, {2, 1}},
         {0, 1.5f, 0.5f, 1}},
        {"to the latest of its texture",
         {{0, 0}, {0.1f, 1}, {0.15f, 0}, {1, 0}},
         {{0, 1}, {1, 1}, {0, 2}},
         {0, 0.1f, 0.15f, 1}},
    };
    for (const Case& c : cases) {
        QuadBatch batch;
        for (const Quad& q : c.quads) batch.add(square(q.x, 0), {}, {}, q.texture);
        EXPECT_EQ(runsOf(batch), c.runs) << c.what;
        std::vector<float> order;
        // Corner 0 is the top left one, so its x is the left edge passed to square, unchanged, and
        // exact comparison works.
        for (size_t q = 0; q < batch.quadCount(); ++q) order.push_back(batch.vertices()[q * 4].x);
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_EQ(batch.quadCount(), c.quads.size()) << c.what;
    }
}

std::vector<std::vector<int>> callsOf(const QuadBatch& b) {
    std::vector<std::vector<int>> out;
    // Only the first r.units entries of a run's textures belong to it.
    for (const QuadRun& r : b.runs())
        out.push_back(std::vector<int>(r.textures.begin(), r.textures.begin() + r.units));
    return out;
}

TEST(QuadBatch, ACallDrawsFromAsManyTexturesAsItHasUnits) {
    QuadBatch batch;
    batch.setTextureUnits(2);
    // Each quad over the last: the runs stay in their order, the calls take two textures each.
    for (int texture : {0, 1, 0, 2, 1, 2, 3}) batch.add(square(0, 0), {}, {}, texture);
    // Texture 2 is the third distinct one and closes the first call after three quads; texture 3
    // closes the second in the same way.
    EXPECT_EQ(callsOf(batch), (std::vector<std::vector<int>>{{0, 1}, {2, 1}, {3}}));
    EXPECT_EQ(batch.runs()[1].first, 3u);
    EXPECT_EQ(batch.runs()[1].count, 3u);
    // Every corner names the unit that holds its texture in its call.
    std::vector<int> units;
    for (size_t q = 0; q < batch.quadCount(); ++q)
        units.push_back(batch.vertices()[q * 4 + 3].unit);
    // Units count from 0 again in each call, in order of first use: texture 2 takes unit 0 of the
    // second call and texture 1 keeps unit 1.
    EXPECT_EQ(units, (std::vector<int>{0, 1, 0, 0, 1, 0, 0}));
}

TEST(QuadBatch, ARunOverMuchOfTheScreenSharesItsCallOnlyWithItsOwnTexture) {
    // A quarter of the screen is 1 x 1 in clip space; just over that counts as large.
    const std::array<Vec2, 4> large{Vec2{-1, 1}, Vec2{0.01f, 1}, Vec2{0.01f, 0}, Vec2{-1, 0}};
    QuadBatch batch;
    batch.setTextureUnits(2);
    batch.add(large, {}, {}, 0);
    batch.add(square(-0.5f, 0.5f), {}, {}, 1);  // on the large one
    batch.add(square(-0.5f, 0.5f), {}, {}, 0);
    batch.add(square(-0.5f, 0.5f), {}, {}, 2);
    // The large quad measures 1.01 x 1, so texture 1 may not join it. The small quads share a call
    // of two until texture 2 finds no unit left.
    EXPECT_EQ(callsOf(batch), (std::vector<std::vector<int>>{{0}, {1, 0}, {2}}));

    batch.clear();
    batch.add(square(-0.5f, 0.5f), {}, {}, 1);
    batch.add(large, {}, {}, 0);
    batch.add(square(-0.5f, 0.5f), {}, {}, 0);
    batch.add(square(-0.5f, 0.5f), {}, {}, 1);
    EXPECT_EQ(callsOf(batch), (std::vector<std::vector<int>>{{1}, {0}, {1}}))
        << "the large run's texture joins its call; another does not";
}

TEST(QuadBatch, SplitsARunWhere16BitIndicesEnd) {
    QuadBatch batch;
    for (size_t i = 0; i < QuadBatch::kMaxRunQuads + 3; ++i) batch.add(kCorners, {}, {}, 0);
    using Runs = std::vector<std::pair<int, size_t>>;
    // All quads have the same texture, so only the size limit can split them.
    EXPECT_EQ(runsOf(batch), (Runs{{0, QuadBatch::kMaxRunQuads}, {0, 3}}));
    // Every run draws from its own first vertex, so the shared indices must stay in range.
    const auto indices = QuadBatch::indices();
    EXPECT_EQ(indices.size(), QuadBatch::kMaxRunQuads * 6);
    // A quad's six indices end on its first corner, which for the last of n quads is 4(n - 1), or
    // 4n - 4.
    EXPECT_EQ(indices.back(), QuadBatch::kMaxRunQuads * 4 - 4);
}

TEST(QuadBatch, CornersCarryTheirTextureCornerAndClampedColour) {
    QuadBatch batch;
    // The second argument holds the left, top, right and bottom texture coordinates. The colour
    // goes out of range on both sides: 2 becomes 255, -1 becomes 0, and 0.5 (127.5) rounds to 128.
    batch.add(kCorners, {0.25f, 0.5f, 0.75f, 1}, {2, -1, 0.5f, 1}, 0);
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ((std::vector<float>{v[0].u, v[0].v, v[2].u, v[2].v}),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(v[1].x, 1);
    EXPECT_EQ(v[1].u, 0.75f);
    EXPECT_EQ(v[3].v, 1);
    EXPECT_EQ((std::vector<int>{v[0].r, v[0].g, v[0].b, v[0].a}),
              (std::vector<int>{255, 0, 128, 255}));
    // Two triangles over the four corners.
    const auto indices = QuadBatch::indices();
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

}  // namespace
