#include "platform/physics/HashGrid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// A box over this many times the median size goes to the list tested against every box,
// so that one huge trigger costs O(n) instead of swelling every cell.
constexpr float kLargeFactor = 4;
constexpr size_t kSizeSamples = 64;
constexpr float kCoordinateLimit = 1e9f;  // cell coordinates stay in int32
// The neighbours each cell pairs with, half of the eight, so each pair of cells meets once.
constexpr int32_t kForward[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};

float sizeOf(const Aabb& b) {
    return std::max(b.max.x - b.min.x, b.max.y - b.min.y);
}
}  // namespace

int32_t HashGrid::cellOf(float v) const {
    float c = v * inverse_;
    if (!(c >= -kCoordinateLimit)) c = -kCoordinateLimit;  // NaN too
    if (c > kCoordinateLimit) c = kCoordinateLimit;
    const int32_t i = int32_t(c);  // floor, without a call into libm
    return i - (c < float(i) ? 1 : 0);
}

uint32_t HashGrid::bucketOf(int32_t cx, int32_t cy) const {
    if (rows_)  // unsigned, so a far point wraps instead of overflowing
        return (uint32_t(cx) - uint32_t(originX_) + (uint32_t(cy) - uint32_t(originY_)) * stride_) &
               mask_;
    uint32_t h = uint32_t(cx) * 0x9E3779B1u ^ uint32_t(cy) * 0x85EBCA6Bu;
    h ^= h >> 15;
    return h & mask_;
}

template <class F>
void HashGrid::forCell(int32_t cx, int32_t cy, F&& f) const {
    const uint32_t b = bucketOf(cx, cy);
    for (uint32_t i = starts_[b], end = starts_[b + 1]; i < end; ++i)
        if (entries_[i].cx == cx && entries_[i].cy == cy) f(entries_[i]);
}

// The median of a sample sets what counts as large: robust to a few huge boxes, and cheap.
// The cell is then the largest box that is not large, so no box spans more than two cells.
HashGrid::Cells HashGrid::pickCells(std::span<const Aabb> boxes) {
    sizes_.clear();
    const size_t stride = std::max<size_t>(1, boxes.size() / kSizeSamples);
    for (size_t i = 0; i < boxes.size(); i += stride)
        if (boxes[i].valid()) sizes_.push_back(sizeOf(boxes[i]));
    float median = 0;
    if (!sizes_.empty()) {
        auto mid = sizes_.begin() + long(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), mid, sizes_.end());
        median = *mid;
    }
    const float limit = median > 0 ? median * kLargeFactor : 1.0f;
    float cell = 0;
    for (const Aabb& b : boxes)
        if (b.valid() && sizeOf(b) <= limit) cell = std::max(cell, sizeOf(b));
    return {cell > 0 && std::isfinite(cell) ? 1.0f / cell : 1.0f, limit};
}

void HashGrid::place(const Aabb& b, uint32_t i, float largeLimit) {
    if (!b.valid()) return;
    if (sizeOf(b) > largeLimit)
        large_.push_back({b, 0, 0, i});
    else
        scratch_.push_back({b, cellOf(b.min.x), cellOf(b.min.y), i});
}

void HashGrid::start(Cells cells) {
    inverse_ = cells.inverse;
    fineBuilt_ = false;
    scratch_.clear();
    large_.clear();
}

void HashGrid::build(std::span<const Aabb> boxes) {
    const Cells cells = pickCells(boxes);
    start(cells);
    for (uint32_t i = 0; i < boxes.size(); ++i) place(boxes[i], i, cells.largeLimit);
    index();
}

void HashGrid::build(std::span<const Aabb> boxes, std::span<const uint32_t> subset, Cells cells) {
    start(cells);
    for (uint32_t i : subset) place(boxes[i], i, cells.largeLimit);
    index();
}

// Counting sort of the placed entries into their buckets.
void HashGrid::index() {
    const size_t tableSize = std::bit_ceil(std::max<size_t>(16, scratch_.size() * 2));
    mask_ = uint32_t(tableSize - 1);
    int32_t x0 = INT32_MAX, x1 = INT32_MIN, y0 = INT32_MAX;
    for (const Entry& e : scratch_) {
        x0 = std::min(x0, e.cx);
        x1 = std::max(x1, e.cx);
        y0 = std::min(y0, e.cy);
    }
    const uint64_t width = scratch_.empty() ? 1 : uint64_t(int64_t(x1) - x0) + 2;
    rows_ = width <= tableSize;
    originX_ = x0;
    originY_ = y0;
    stride_ = rows_ ? uint32_t(width) : 0;
    starts_.assign(tableSize + 1, 0);
    buckets_.resize(scratch_.size());
    for (size_t k = 0; k < scratch_.size(); ++k) {
        buckets_[k] = bucketOf(scratch_[k].cx, scratch_[k].cy);
        ++starts_[buckets_[k] + 1];
    }
    for (size_t b = 0; b < tableSize; ++b) starts_[b + 1] += starts_[b];
    entries_.resize(scratch_.size());
    for (size_t k = 0; k < scratch_.size(); ++k) entries_[starts_[buckets_[k]]++] = scratch_[k];
    // The writes moved every start to the next bucket's; shift them back.
    for (size_t b = tableSize; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

void HashGrid::pairs(std::vector<Pair>& out) const {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        auto test = [&](const Entry& c) {
            if (a.box.overlaps(c.box)) out.push_back(std::minmax(a.index, c.index));
        };
        auto scan = [&](uint32_t from, uint32_t to, int32_t x0, int32_t x1, int32_t y) {
            for (uint32_t j = from; j < to; ++j) {
                const Entry& c = entries_[j];
                if (c.cy == y && c.cx >= x0 && c.cx <= x1) test(c);
            }
        };
        const uint32_t b = bucketOf(a.cx, a.cy);
        scan(i + 1, starts_[b + 1], a.cx, a.cx, a.cy);
        // In rows the forward cells are two runs of buckets: the next one, and three in the
        // row above.
        const uint32_t above = b + stride_;
        if (rows_ && above + 2 <= mask_) {
            scan(starts_[b + 1], starts_[b + 2], a.cx + 1, a.cx + 1, a.cy);
            scan(starts_[above - 1], starts_[above + 2], a.cx - 1, a.cx + 1, a.cy + 1);
        } else {
            for (auto [dx, dy] : kForward) forCell(a.cx + dx, a.cy + dy, test);
        }
    }
    for (size_t k = 0; k < large_.size(); ++k) {
        const Entry& big = large_[k];
        for (const Entry& e : entries_)
            if (big.box.overlaps(e.box)) out.push_back(std::minmax(big.index, e.index));
        for (size_t m = k + 1; m < large_.size(); ++m)
            if (big.box.overlaps(large_[m].box))
                out.push_back(std::minmax(big.index, large_[m].index));
    }
}

// Cells of a fraction of this grid's own widest and tallest box, not the shared ones: a crowd
// of small boxes met by a few others (troops charging goblins) then costs about the boxes
// that could touch instead of whole neighbouring cells. Half a box per side tests about 1.5
// boxes for each that touches, against over 3 with cells a box wide. False when the boxes
// reach so far that the cells could not be numbered safely; the shared cells serve then.
bool HashGrid::buildFine() const {
    if (fineBuilt_) return fineUsable_;
    fineBuilt_ = true;
    fineUsable_ = false;
    if (entries_.empty()) return false;
    double x0 = entries_[0].box.min.x, x1 = x0, y0 = entries_[0].box.min.y, y1 = y0;
    double width = 0, height = 0, reach = 0;
    for (const Entry& e : entries_) {
        const Aabb& b = e.box;
        x0 = std::min(x0, double(b.min.x));
        x1 = std::max(x1, double(b.min.x));
        y0 = std::min(y0, double(b.min.y));
        y1 = std::max(y1, double(b.min.y));
        width = std::max(width, double(b.max.x) - double(b.min.x));
        height = std::max(height, double(b.max.y) - double(b.min.y));
        reach = std::max({reach, std::fabs(double(b.min.x)), std::fabs(double(b.max.x)),
                          std::fabs(double(b.min.y)), std::fabs(double(b.max.y))});
    }
    if (!std::isfinite(x0 + x1 + y0 + y1 + width + height + reach)) return false;
    // The margin covers rounding in the query's arithmetic; the sides only set the cost.
    const double margin = std::max(1e-6, reach * 1e-5);
    fineReachX_ = width + margin;
    fineReachY_ = height + margin;
    double sideX = width * 0.5 + margin, sideY = height * 0.5 + margin;
    const double cellLimit = 2.0 * double(entries_.size()) + 64;
    double w = std::floor((x1 - x0) / sideX) + 1, h = std::floor((y1 - y0) / sideY) + 1;
    while (w * h > cellLimit) {
        sideX *= 2;
        sideY *= 2;
        w = std::floor((x1 - x0) / sideX) + 1;
        h = std::floor((y1 - y0) / sideY) + 1;
    }
    fineX0_ = x0;
    fineY0_ = y0;
    fineInverseX_ = 1.0 / sideX;
    fineInverseY_ = 1.0 / sideY;
    fineW_ = int32_t(w);
    fineH_ = int32_t(h);
    const size_t cells = size_t(fineW_) * size_t(fineH_);
    fineStarts_.assign(cells + 1, 0);
    fineCells_.resize(entries_.size());
    for (size_t k = 0; k < entries_.size(); ++k) {
        const Aabb& b = entries_[k].box;
        const int32_t cx =
            std::clamp(int32_t((double(b.min.x) - x0) * fineInverseX_), 0, fineW_ - 1);
        const int32_t cy =
            std::clamp(int32_t((double(b.min.y) - y0) * fineInverseY_), 0, fineH_ - 1);
        fineCells_[k] = uint32_t(cy) * uint32_t(fineW_) + uint32_t(cx);
        ++fineStarts_[fineCells_[k] + 1];
    }
    for (size_t c = 0; c < cells; ++c) fineStarts_[c + 1] += fineStarts_[c];
    fine_.resize(entries_.size());
    for (size_t k = 0; k < entries_.size(); ++k)
        fine_[fineStarts_[fineCells_[k]]++] = {entries_[k].box, entries_[k].index};
    for (size_t c = cells; c > 0; --c) fineStarts_[c] = fineStarts_[c - 1];
    fineStarts_[0] = 0;
    fineUsable_ = true;
    return true;
}

void HashGrid::crossPairs(const HashGrid& other, std::vector<Pair>& out) const {
    auto test = [&](const Entry& a, const Entry& b) {
        if (a.box.overlaps(b.box)) out.push_back(std::minmax(a.index, b.index));
    };
    if (entries_.empty() || other.entries_.empty()) {
        // nothing but the large lists below
    } else if (other.buildFine()) {
        // A box b of other touching a starts between a's low corner less b's reach and a's
        // high corner; the cells of those corners bound the search. Clamped as the boxes
        // were: a box past the edge sits in the edge cell.
        auto cell = [](double t, int32_t n) {
            return int32_t(std::clamp(std::floor(t), -1.0, double(n - 1)));
        };
        const double invX = other.fineInverseX_, invY = other.fineInverseY_;
        const double x0 = other.fineX0_, y0 = other.fineY0_;
        const int32_t w = other.fineW_, h = other.fineH_;
        for (const Entry& a : entries_) {
            const int32_t lx =
                std::max(cell((double(a.box.min.x) - other.fineReachX_ - x0) * invX, w), 0);
            const int32_t hx = cell((double(a.box.max.x) - x0) * invX, w);
            const int32_t ly =
                std::max(cell((double(a.box.min.y) - other.fineReachY_ - y0) * invY, h), 0);
            const int32_t hy = cell((double(a.box.max.y) - y0) * invY, h);
            if (hx < lx || hy < ly) continue;  // below or left of every box
            for (int32_t cy = ly; cy <= hy; ++cy) {
                // The cells lx .. hx of a row are one run. Every candidate is written and
                // only a hit kept, so that no branch waits on the test.
                const uint32_t row = uint32_t(cy) * uint32_t(w);
                const uint32_t from = other.fineStarts_[row + uint32_t(lx)];
                const uint32_t to = other.fineStarts_[row + uint32_t(hx) + 1];
                size_t n = out.size();
                out.resize(n + (to - from));
                for (uint32_t k = from; k < to; ++k) {
                    const Fine& b = other.fine_[k];
                    out[n] = std::minmax(a.index, b.index);
                    n += a.box.overlaps(b.box);
                }
                out.resize(n);
            }
        }
    } else {
        // Across two grids no pair of cells is met twice, so all nine neighbours are looked at.
        for (const Entry& a : entries_)
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    other.forCell(a.cx + dx, a.cy + dy, [&](const Entry& b) { test(a, b); });
    }
    for (const Entry& big : other.large_)
        for (const Entry& e : entries_) test(big, e);
    for (const Entry& big : large_) {
        for (const Entry& e : other.entries_) test(big, e);
        for (const Entry& e : other.large_) test(big, e);
    }
}

void HashGrid::at(Vec2 p, std::vector<uint32_t>& out) const {
    if (!entries_.empty()) {
        // A box holding p starts at most one cell below and left of it.
        const int32_t cx = cellOf(p.x), cy = cellOf(p.y);
        for (int32_t y = cy - 1; y <= cy; ++y)
            for (int32_t x = cx - 1; x <= cx; ++x)
                forCell(x, y, [&](const Entry& e) {
                    if (e.box.contains(p)) out.push_back(e.index);
                });
    }
    for (const Entry& e : large_)
        if (e.box.contains(p)) out.push_back(e.index);
}

}  // namespace engine
