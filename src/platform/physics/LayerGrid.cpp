/*
 * Splits the boxes by layer into one grid each, then pairs within and across only the layers whose
 * bits allow it. build must run before pairs and at, which visit the layers in used_ alone, so a
 * grid left from an earlier build is not read.
 */
#include "platform/physics/LayerGrid.hpp"

#include <algorithm>

namespace engine {

void LayerGrid::build(std::span<const Aabb> boxes, std::span<const uint8_t> layers,
                      std::span<const uint64_t> rows) {
    rows_.assign(rows.begin(), rows.end());
    if (grids_.size() < rows.size()) {
        grids_.resize(rows.size());
        parts_.resize(rows.size());
    }
    for (uint8_t l : used_) parts_[l].clear();
    used_.clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
        if (parts_[layers[i]].empty()) used_.push_back(layers[i]);
        parts_[layers[i]].push_back(i);
    }
    std::sort(used_.begin(), used_.end());
    if (used_.size() == 1) {
        grids_[used_[0]].build(boxes);  // the common case, as it was before layers
        return;
    }
    // Cross queries need both grids in the same cells, so the cells are picked once from all
    // boxes; grid 0 only lends its sample buffer.
    const HashGrid::Cells cells = grids_[0].pickCells(boxes);
    for (uint8_t l : used_) grids_[l].build(boxes, parts_[l], cells);
}

void LayerGrid::pairs(std::vector<Pair>& out) const {
    for (size_t i = 0; i < used_.size(); ++i) {
        const uint8_t a = used_[i];
        if (rows_[a] >> a & 1) grids_[a].pairs(out);
        for (size_t j = i + 1; j < used_.size(); ++j) {
            const uint8_t b = used_[j];
            // Only the lower layer's row is read, so rows must be symmetric, as
            // LayerMatrix::setIgnored keeps them.
            if (!(rows_[a] >> b & 1)) continue;
            const HashGrid& ga = grids_[a];
            const HashGrid& gb = grids_[b];
            if (ga.size() <= gb.size())
                ga.crossPairs(gb, out);
            else
                gb.crossPairs(ga, out);
        }
    }
}

void LayerGrid::at(Vec2 p, std::vector<uint32_t>& out) const {
    for (uint8_t l : used_) grids_[l].at(p, out);
}

}  // namespace engine
