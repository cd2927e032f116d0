#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/Aabb.hpp"

namespace engine {

// The broad phase: a uniform grid stored in a hash table, rebuilt each step by a counting
// sort. Each box goes in one cell, the one of its low corner; cells are as large as the
// boxes, so overlapping boxes sit in the same or neighbouring cells. Costs stay near linear
// in the number of boxes however far apart they lie, and a rebuild allocates nothing once
// the vectors have grown. Boxes far larger than most go to a list tested against all.
class HashGrid {
  public:
    using Pair = std::pair<uint32_t, uint32_t>;
    // The cell side (as its inverse) and the size over which a box counts as large.
    struct Cells {
        float inverse = 1;
        float largeLimit = 1;
    };

    // Picked from a sample of the boxes; see build.
    Cells pickCells(std::span<const Aabb> boxes);
    // Boxes by index; invalid ones (NaN) are left out.
    void build(std::span<const Aabb> boxes);
    // Only the boxes listed in subset, in cells picked for all of them, so that grids built
    // with the same cells can pair across (crossPairs).
    void build(std::span<const Aabb> boxes, std::span<const uint32_t> subset, Cells cells);
    // Every pair (i < j) of boxes that overlap, each once, appended in no set order.
    void pairs(std::vector<Pair>& out) const;
    // Every overlapping pair of a box here and one in other, built with the same cells; the
    // cost is about this grid's size plus the pairs, so call it on the smaller grid.
    void crossPairs(const HashGrid& other, std::vector<Pair>& out) const;
    size_t size() const { return entries_.size() + large_.size(); }
    // Appends the boxes that hold p.
    void at(Vec2 p, std::vector<uint32_t>& out) const;

  private:
    struct Entry {
        Aabb box;
        int32_t cx, cy;
        uint32_t index;
    };
    int32_t cellOf(float v) const;
    uint32_t bucketOf(int32_t cx, int32_t cy) const;
    // Calls f on every entry in cell (cx, cy).
    template <class F>
    void forCell(int32_t cx, int32_t cy, F&& f) const;
    void start(Cells cells);
    void place(const Aabb& box, uint32_t index, float largeLimit);
    void index();
    // A finer index of this grid's own boxes in cells of a fraction of its widest and
    // tallest box, made on the first cross query after a build; see crossPairs.
    struct Fine {
        Aabb box;
        uint32_t index;
    };
    bool buildFine() const;

    float inverse_ = 1;  // of the cell side
    uint32_t mask_ = 0;
    // Rows laid out one after another from the low corner, while they fit the table, so
    // neighbouring cells are neighbours in memory; otherwise (far outliers) a mixing hash.
    bool rows_ = false;
    int32_t originX_ = 0, originY_ = 0;
    uint32_t stride_ = 0;
    std::vector<uint32_t> starts_;  // bucket b holds entries_[starts_[b] .. starts_[b + 1])
    std::vector<Entry> entries_;
    std::vector<Entry> scratch_;
    std::vector<uint32_t> buckets_;
    std::vector<float> sizes_;
    std::vector<Entry> large_;  // tested against every box

    mutable bool fineBuilt_ = false, fineUsable_ = false;
    mutable double fineX0_ = 0, fineY0_ = 0, fineInverseX_ = 1, fineInverseY_ = 1;
    // How far left of (below) a point it reaches a box of this grid can start.
    mutable double fineReachX_ = 0, fineReachY_ = 0;
    mutable int32_t fineW_ = 0, fineH_ = 0;
    mutable std::vector<uint32_t> fineStarts_;  // cells row by row
    mutable std::vector<uint32_t> fineCells_;
    mutable std::vector<Fine> fine_;
};

}  // namespace engine
