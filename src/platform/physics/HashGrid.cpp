#include "platform/physics/HashGrid.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
// A box over more cells than this goes to the list tested against every box, so that one
// huge trigger costs O(n) instead of filling thousands of cells.
constexpr int64_t kMaxCellsPerBox = 16;
// Cell side as a multiple of the median box size.
float kCellPerBox = getenv("CELLF") ? atof(getenv("CELLF")) : 1.0f;
size_t kTableLoad = getenv("TLOAD") ? atoi(getenv("TLOAD")) : 2;
constexpr size_t kSizeSamples = 64;
constexpr float kCoordinateLimit = 1e9f;  // cell coordinates stay in int32
}  // namespace

int32_t HashGrid::cellOf(float v) const {
    float c = v * inverse_;
    if (!(c >= -kCoordinateLimit)) c = -kCoordinateLimit;  // NaN too
    if (c > kCoordinateLimit) c = kCoordinateLimit;
    const int32_t i = int32_t(c);  // floor, without a call into libm
    return i - (c < float(i) ? 1 : 0);
}

uint32_t HashGrid::bucketOf(int32_t cx, int32_t cy) const {
    uint32_t h = uint32_t(cx) * 0x9E3779B1u ^ uint32_t(cy) * 0x85EBCA6Bu;
    h ^= h >> 15;
    return h & mask_;
}

// The median of a sample: robust to a few huge boxes, and cheap.
void HashGrid::pickCellSize(std::span<const Aabb> boxes) {
    sizes_.clear();
    const size_t stride = std::max<size_t>(1, boxes.size() / kSizeSamples);
    for (size_t i = 0; i < boxes.size(); i += stride) {
        const Aabb& b = boxes[i];
        if (b.valid()) sizes_.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
    }
    float median = 0;
    if (!sizes_.empty()) {
        auto mid = sizes_.begin() + long(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), mid, sizes_.end());
        median = *mid;
    }
    cell_ = median > 0 && std::isfinite(median) ? median * kCellPerBox : 1.0f;
    inverse_ = 1.0f / cell_;
}

void HashGrid::build(std::span<const Aabb> boxes) {
    count_ = boxes.size();
    pickCellSize(boxes);
    scratch_.clear();
    large_.clear();
    all_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        const Aabb& b = boxes[i];
        if (!b.valid()) continue;
        const int32_t x0 = cellOf(b.min.x), x1 = cellOf(b.max.x);
        const int32_t y0 = cellOf(b.min.y), y1 = cellOf(b.max.y);
        if ((int64_t(x1) - x0 + 1) * (int64_t(y1) - y0 + 1) > kMaxCellsPerBox) {
            large_.push_back({b, 0, 0, x0, y0, i});
            continue;
        }
        all_.push_back({b, 0, 0, x0, y0, i});
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) scratch_.push_back({b, x, y, x0, y0, i});
    }

    // Counting sort of the cell entries into their buckets.
    const size_t tableSize = std::bit_ceil(std::max<size_t>(16, scratch_.size() * kTableLoad / 2));
    mask_ = uint32_t(tableSize - 1);
    starts_.assign(tableSize + 1, 0);
    buckets_.resize(scratch_.size());
    filled_.clear();
    for (size_t k = 0; k < scratch_.size(); ++k) {
        buckets_[k] = bucketOf(scratch_[k].cx, scratch_[k].cy);
        if (++starts_[buckets_[k] + 1] == 2) filled_.push_back(buckets_[k]);
    }
    for (size_t b = 0; b < tableSize; ++b) starts_[b + 1] += starts_[b];
    entries_.resize(scratch_.size());
    std::vector<uint32_t>& next = buckets_;  // reused: each bucket's write position
    for (size_t k = 0; k < scratch_.size(); ++k) {
        const uint32_t b = next[k];
        entries_[starts_[b]++] = scratch_[k];
    }
    // The writes moved every start to the next bucket's; shift them back.
    for (size_t b = tableSize; b > 0; --b) starts_[b] = starts_[b - 1];
    starts_[0] = 0;
}

void HashGrid::pairs(std::vector<Pair>& out) const {
    for (uint32_t b : filled_) {
        const uint32_t end = starts_[b + 1];
        for (uint32_t i = starts_[b]; i < end; ++i) {
            const Entry& a = entries_[i];
            for (uint32_t j = i + 1; j < end; ++j) {
                const Entry& c = entries_[j];
                // A pair is reported only from the cell of the low corner of the two boxes'
                // overlap, which both cover, so pairs sharing several cells come out once.
                if (c.cx != a.cx || c.cy != a.cy || std::max(a.x0, c.x0) != a.cx ||
                    std::max(a.y0, c.y0) != a.cy || !a.box.overlaps(c.box))
                    continue;
                out.push_back(std::minmax(a.index, c.index));
            }
        }
    }
    for (size_t k = 0; k < large_.size(); ++k) {
        const Entry& big = large_[k];
        for (const Entry& e : all_)
            if (big.box.overlaps(e.box)) out.push_back(std::minmax(big.index, e.index));
        for (size_t m = k + 1; m < large_.size(); ++m)
            if (big.box.overlaps(large_[m].box))
                out.push_back(std::minmax(big.index, large_[m].index));
    }
}

void HashGrid::at(Vec2 p, std::vector<uint32_t>& out) const {
    if (!entries_.empty()) {
        const int32_t cx = cellOf(p.x), cy = cellOf(p.y);
        const uint32_t b = bucketOf(cx, cy);
        for (uint32_t i = starts_[b]; i < starts_[b + 1]; ++i) {
            const Entry& e = entries_[i];
            if (e.cx == cx && e.cy == cy && e.box.contains(p)) out.push_back(e.index);
        }
    }
    for (const Entry& e : large_)
        if (e.box.contains(p)) out.push_back(e.index);
}

}  // namespace engine
