/*
 * Checks how textured quads are gathered for drawing: add appends four vertices and either extends
 * the last run or starts a new one, and the runs share one list of indices. The tests look at
 * where runs break, at the indices and at the vertices themselves.
 */
#include "platform/backend/gl/QuadBatch.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

const std::array<Vec2, 4> kCorners{Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}};

std::vector<std::pair<int, size_t>> runsOf(const QuadBatch& b) {
    std::vector<std::pair<int, size_t>> out;
    for (const QuadRun& r : b.runs()) out.emplace_back(r.texture, r.count);
    return out;
}

TEST(QuadBatch, GroupsConsecutiveQuadsOfOneTextureIntoRuns) {
    QuadBatch batch;
    // The last quad returns to texture 0 but starts a third run: joining the first run would draw
    // it before the quads of texture 1.
    for (int texture : {0, 0, 1, 1, 1, 0}) batch.add(kCorners, {}, {}, texture);
    using Runs = std::vector<std::pair<int, size_t>>;
    EXPECT_EQ(runsOf(batch), (Runs{{0, 2}, {1, 3}, {0, 1}}));
    // A run's first counts quads, not vertices: 2 quads come before the second run, and 2 + 3 = 5
    // before the third.
    EXPECT_EQ(batch.runs()[1].first, 2u);
    EXPECT_EQ(batch.runs()[2].first, 5u);

    batch.clear();
    EXPECT_TRUE(batch.runs().empty());
    EXPECT_EQ(batch.quadCount(), 0u);
}

TEST(QuadBatch, SplitsARunWhere16BitIndicesEnd) {
    QuadBatch batch;
    for (size_t i = 0; i < QuadBatch::kMaxRunQuads + 3; ++i) batch.add(kCorners, {}, {}, 0);
    using Runs = std::vector<std::pair<int, size_t>>;
    EXPECT_EQ(runsOf(batch), (Runs{{0, QuadBatch::kMaxRunQuads}, {0, 3}}));
    // Every run draws from its own first vertex, so the shared indices must stay in range.
    const auto indices = QuadBatch::indices();
    EXPECT_EQ(indices.size(), QuadBatch::kMaxRunQuads * 6);
    // A quad's six indices end at its first corner, so the last one is (kMaxRunQuads - 1) * 4.
    EXPECT_EQ(indices.back(), QuadBatch::kMaxRunQuads * 4 - 4);
}

TEST(QuadBatch, CornersCarryTheirTextureCornerAndClampedColour) {
    QuadBatch batch;
    batch.add(kCorners, {0.25f, 0.5f, 0.75f, 1}, {2, -1, 0.5f, 1}, 0);
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ((std::vector<float>{v[0].u, v[0].v, v[2].u, v[2].v}),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(v[1].x, 1);
    EXPECT_EQ(v[1].u, 0.75f);
    EXPECT_EQ(v[3].v, 1);
    // Channels are clamped to 0..1, then scaled to bytes and rounded: 2 gives 255, -1 gives 0, and
    // 0.5 gives 127.5, so 128.
    EXPECT_EQ((std::vector<int>{v[0].r, v[0].g, v[0].b, v[0].a}),
              (std::vector<int>{255, 0, 128, 255}));
    // Two triangles over the four corners.
    const auto indices = QuadBatch::indices();
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
              (std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
}

}  // namespace
