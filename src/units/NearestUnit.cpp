#include "units/NearestUnit.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "platform/scene/System.hpp"

namespace hillhold {

namespace {

constexpr uint8_t kBinned = 0;
constexpr uint8_t kLoose = 1;    // looked at by every query
constexpr uint8_t kLeftOut = 2;  // never the answer of this snapshot

// Entries to a cell, on average over the spread: a query far from the units steps through
// fewer cells, and the few more entries it looks at lie side by side.
constexpr double kPerCell = 2;

constexpr uint32_t kNoSlot = UINT32_MAX;  // not in any cell

// Below this many entries a plain scan is as quick as the grid.
constexpr size_t kMinGrid = 16;

bool finite(engine::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

void NearestUnit::build(const std::vector<engine::Vec2>& at) {
    build(at, {});
}

void NearestUnit::build(const std::vector<engine::Vec2>& at, const std::vector<uint8_t>& leftOut) {
    const size_t n = at.size();
    at_ = at;
    binned_ = at;
    state_.assign(n, kBinned);
    slotOf_.assign(n, kNoSlot);
    looseList_.clear();
    slack_ = 0;
    scale_ = 0;

    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    size_t binned = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i < leftOut.size() && leftOut[i]) {
            state_[i] = kLeftOut;
            continue;
        }
        const engine::Vec2 p = at[i];
        if (!finite(p)) {
            state_[i] = kLoose;
            looseList_.push_back(static_cast<uint32_t>(i));
            continue;
        }
        if (binned == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        } else {
            minX = std::min(minX, double(p.x));
            maxX = std::max(maxX, double(p.x));
            minY = std::min(minY, double(p.y));
            maxY = std::max(maxY, double(p.y));
        }
        scale_ = std::max({scale_, std::fabs(p.x), std::fabs(p.y)});
        ++binned;
    }

    cellStart_.clear();
    cellItems_.clear();
    width_ = height_ = 0;
    if (binned == 0) return;

    // About one entry per cell; a long thin spread (units along a path) still gets a cell per
    // entry along its length.
    const double w = maxX - minX, h = maxY - minY;
    const double m = double(binned);
    double cell = std::max(std::sqrt(kPerCell * w * h / m), kPerCell * std::max(w, h) / m);
    if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
    minX_ = minX;
    minY_ = minY;
    cell_ = cell;
    width_ = int(std::min(std::floor(w / cell) + 1, m + 1));
    height_ = int(std::min(std::floor(h / cell) + 1, m + 1));

    const size_t cells = size_t(width_) * size_t(height_);
    std::vector<uint32_t>& cellOf = cellOf_;
    cellOf.assign(n, 0);
    cellStart_.assign(cells + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        if (state_[i] != kBinned) continue;
        const int cx = std::clamp(int(std::floor((at[i].x - minX_) / cell_)), 0, width_ - 1);
        const int cy = std::clamp(int(std::floor((at[i].y - minY_) / cell_)), 0, height_ - 1);
        cellOf[i] = uint32_t(cy * width_ + cx);
        ++cellStart_[cellOf[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(binned);
    cellAt_.resize(binned);
    std::vector<uint32_t>& fill = fill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        if (state_[i] != kBinned) continue;
        const uint32_t k = fill[cellOf[i]]++;
        cellItems_[k] = uint32_t(i);
        cellAt_[k] = at[i];
        slotOf_[i] = k;
    }
}

void NearestUnit::move(uint32_t i, engine::Vec2 at) {
    if (i >= at_.size() || state_[i] == kLeftOut) return;
    at_[i] = at;
    // Still listed in its cell when it went loose, so the cell's copy follows it too.
    if (slotOf_[i] != kNoSlot) cellAt_[slotOf_[i]] = at;
    if (state_[i] == kLoose) return;
    const float d = (at - binned_[i]).length();
    if (finite(at) && d <= cell_) {
        slack_ = std::max(slack_, d);
        return;
    }
    // Far from its cell: every query looks at it rather than every query widening its search.
    state_[i] = kLoose;
    looseList_.push_back(i);
}

inline void NearestUnit::consider(uint32_t i, engine::Vec2 from, float range, Accept accept,
                                  Best& best) const {
    consider(i, at_[i], from, range, accept, best);
}

inline void NearestUnit::consider(uint32_t i, engine::Vec2 at, engine::Vec2 from, float range,
                                  Accept accept, Best& best) const {
    const float d2 = (at - from).lengthSquared();
    // A larger square cannot give a smaller root; it can only tie, which an earlier entry wins.
    if (d2 > best.squared && !(best.index >= 0 && int(i) < best.index)) return;
    const float d = std::sqrt(d2);  // what length() gives
    if (!(d <= range)) return;
    if (d < best.distance || (d == best.distance && best.index >= 0 && int(i) < best.index)) {
        if (accept(i)) {
            best.distance = d;
            best.squared = d2;
            best.index = int(i);
        }
    }
}

// One search: the query and the best so far. `reach2` is how far, squared and in cells, a cell
// may be and still hold the answer.
struct NearestUnit::Query {
    engine::Vec2 from;
    float range;
    Accept accept;
    double cell;
    double margin;
    Best best;
    double reach2 = 0;
    void updateReach() {
        const double reach = double(std::min(best.distance, range)) / cell + margin;
        reach2 = reach * reach;
    }
};

namespace {

// Gap from place q to cell k along one axis, in cells: 0 when q lies in it.
double gap(double q, int64_t k) {
    const double d = double(k) - q;
    return d > 0 ? d : std::max(0.0, -d - 1);
}

}  // namespace

inline void NearestUnit::visitCell(Query& q, size_t c) const {
    const int before = q.best.index;
    for (uint32_t k = cellStart_[c], end = cellStart_[c + 1]; k < end; ++k)
        consider(cellItems_[k], cellAt_[k], q.from, q.range, q.accept, q.best);
    if (q.best.index != before) q.updateReach();
}

// Cells lo..hi of a line, walked outwards from the one nearest to the query along it (whose
// place on the line is `at`); a cell out of reach ends that direction, as every further cell is
// farther still.
void NearestUnit::visitLine(Query& q, double across2, double at, int64_t atCell, int64_t lo,
                            int64_t hi, size_t first, size_t stride) const {
    if (lo > hi) return;
    const int64_t start = std::clamp(atCell, lo, hi);
    const double g = gap(at, start);
    if (across2 + g * g > q.reach2) return;
    visitCell(q, first + size_t(start) * stride);
    // Above the start the gap is k - at, below it at - k - 1.
    for (int64_t k = start + 1; k <= hi; ++k) {
        const double d = double(k) - at;
        if (across2 + d * d > q.reach2) break;
        visitCell(q, first + size_t(k) * stride);
    }
    for (int64_t k = start - 1; k >= lo; --k) {
        const double d = at - double(k) - 1;
        if (across2 + d * d > q.reach2) break;
        visitCell(q, first + size_t(k) * stride);
    }
}

int NearestUnit::nearest(engine::Vec2 from, float range, Accept accept, int hint) const {
    if (!finite(from) || !(range >= 0)) return -1;
    // Rounding in the binning and in float distances, plus how far binned entries moved.
    const double margin = (double(slack_) + 1e-5 * (double(scale_) + std::fabs(double(from.x)) +
                                                    std::fabs(double(from.y)) + cell_)) /
                          cell_;
    Query q{from, range, accept, cell_, margin, {}};
    Best& best = q.best;
    // The best is the least (distance, index) of the accepted entries, whatever is looked at
    // first; a near first guess lets the search below stop early.
    if (hint >= 0 && size_t(hint) < at_.size() && state_[size_t(hint)] != kLeftOut)
        consider(uint32_t(hint), from, range, accept, best);
    for (uint32_t i : looseList_) consider(i, from, range, accept, best);
    if (width_ == 0) return best.index;
    q.updateReach();

    // Everything below is in cells. The query's column and row may lie outside the grid; they
    // are held far inside the int range, which only makes the gaps below smaller, so still safe.
    constexpr double kFar = 1e9;
    const double u = (double(from.x) - minX_) / cell_, v = (double(from.y) - minY_) / cell_;
    const int64_t qx = int64_t(std::clamp(std::floor(u), -kFar, kFar));
    const int64_t qy = int64_t(std::clamp(std::floor(v), -kFar, kFar));
    const int64_t maxX = width_ - 1, maxY = height_ - 1;
    // Column by column outwards from the query's own, each walked outwards from the query's
    // row; a column out of reach ends that direction, as every further one is farther still.
    const int64_t start = std::clamp(qx, int64_t(0), maxX);
    auto column = [&](int64_t cx) {
        const double g = gap(u, cx);
        if (g * g > q.reach2) return false;
        visitLine(q, g * g, v, qy, 0, maxY, size_t(cx), size_t(width_));
        return true;
    };
    column(start);
    for (int64_t cx = start - 1; cx >= 0 && column(cx); --cx) {
    }
    for (int64_t cx = start + 1; cx <= maxX && column(cx); ++cx) {
    }
    return best.index;
}

namespace nearest_detail {
namespace {

// The snapshots of one world, valid for one phase of one frame (a fixed step, or the rest of
// the frame): units move between phases, so a snapshot never outlives its phase.
class NearestUnitCache final : public engine::System {
  public:
    explicit NearestUnitCache(engine::World& world) : world_(world) {}
    ~NearestUnitCache() override {
        if (last == this) last = nullptr;
    }
    // The cache last looked up, so that each step of a unit skips the world's lookup by type.
    static inline NearestUnitCache* last = nullptr;
    engine::World& world() const { return world_; }
    // First in every hook: a frame starts for the cache before anything scans.
    int order() const override { return -1000000; }
    void frameStart() override { inFrame_ = true; }
    void frameEnd() override {
        inFrame_ = false;
        for (auto& s : slots_) s->valid = false;
    }

    struct Phase {
        uint64_t frame = 0;
        bool fixed = false;
        double fixedTime = 0;
        friend bool operator==(const Phase&, const Phase&) = default;
    };
    struct Slot {
        const void* list = nullptr;
        size_t size = 0;
        const void* data = nullptr;
        Phase phase;
        bool valid = false;
        // Every entry is of the list's type itself, so a unit of another type is not in it.
        const std::type_info* type = nullptr;
        bool exactTypes = false;
        Snapshot snap;
        std::vector<engine::Vec2> at;
        std::vector<uint8_t> leftOut;
    };

    Phase phase() const {
        const engine::Time& t = world_.time();
        return {t.frameCount, t.inFixedStep, t.inFixedStep ? t.fixedTime : 0};
    }

    const Snapshot* get(const Source& source, bool rebuild) {
        if (!inFrame_) return nullptr;
        Slot* slot = nullptr;
        for (auto& s : slots_)
            if (s->list == source.list) slot = s.get();
        if (!slot) {
            slots_.push_back(std::make_unique<Slot>());
            slot = slots_.back().get();
            slot->list = source.list;
        }
        const Phase now = phase();
        if (rebuild || !slot->valid || slot->size != source.size || slot->data != source.data ||
            !(slot->phase == now))
            fill(*slot, source, now);
        return &slot->snap;
    }

    void moved(const engine::Component& unit) {
        if (!inFrame_) return;
        const Phase now = phase();
        for (auto& s : slots_) {
            Slot& slot = *s;
            if (!slot.valid || !(slot.phase == now)) continue;
            if (slot.exactTypes && typeid(unit) != *slot.type) continue;
            const int i = slot.snap.indexOf(&unit);
            if (i >= 0) slot.snap.grid.move(uint32_t(i), unit.transform().localPosition().xy());
        }
    }

  private:
    static void fill(Slot& slot, const Source& source, Phase now) {
        const uint32_t n = uint32_t(source.size);
        slot.at.assign(n, engine::Vec2{});
        slot.leftOut.assign(n, 0);
        slot.snap.who.assign(n, nullptr);
        slot.type = source.type;
        slot.exactTypes = true;
        for (uint32_t i = 0; i < n; ++i) {
            if (!source.entry(source.list, i, slot.at[i], slot.snap.who[i])) {
                slot.leftOut[i] = 1;
                continue;
            }
            const engine::Component& unit = *slot.snap.who[i];
            if (typeid(unit) != *source.type) slot.exactTypes = false;
        }
        slot.snap.grid.build(slot.at, slot.leftOut);
        slot.size = source.size;
        slot.data = source.data;
        slot.phase = now;
        slot.valid = true;
        slot.snap.forgetIndex();
    }

    engine::World& world_;
    bool inFrame_ = false;
    std::vector<std::unique_ptr<Slot>> slots_;
};

}  // namespace

namespace {

uint32_t hashOf(const engine::Component* c) {
    const uint64_t v = reinterpret_cast<uintptr_t>(c);
    return uint32_t((v * 0x9E3779B97F4A7C15ull) >> 32);
}

}  // namespace

int Snapshot::indexOf(const engine::Component* unit) const {
    if (!indexed_) {
        const size_t n = who.size();
        size_t size = 16;
        while (size < n * 2) size *= 2;
        mask_ = uint32_t(size - 1);
        keys_.assign(size, nullptr);
        index_.assign(size, 0);
        for (uint32_t i = 0; i < n; ++i) {
            const engine::Component* c = who[i];
            if (!c) continue;
            uint32_t h = hashOf(c) & mask_;
            while (index_[h] != 0 && keys_[h] != c) h = (h + 1) & mask_;
            if (index_[h] != 0) continue;  // listed before: the first entry stays
            keys_[h] = c;
            index_[h] = i + 1;
        }
        indexed_ = true;
    }
    if (!unit) return -1;
    for (uint32_t h = hashOf(unit) & mask_;; h = (h + 1) & mask_) {
        if (index_[h] == 0) return -1;
        if (keys_[h] == unit) return int(index_[h] - 1);
    }
}

const Snapshot* snapshotFor(engine::World& world, const Source& source, bool rebuild) {
    // Made on the first scan, so that it takes part in frames from the next one on.
    NearestUnitCache* last = NearestUnitCache::last;
    NearestUnitCache& cache =
        last && &last->world() == &world ? *last : world.system<NearestUnitCache>();
    NearestUnitCache::last = &cache;
    if (source.size < kMinGrid) return nullptr;
    return cache.get(source, rebuild);
}

void moved(const engine::Component& unit) {
    engine::World& world = unit.world();
    NearestUnitCache* cache = NearestUnitCache::last;
    if (!cache || &cache->world() != &world) {
        cache = world.findSystem<NearestUnitCache>();
        if (!cache) return;
        NearestUnitCache::last = cache;
    }
    cache->moved(unit);
}

}  // namespace nearest_detail

void unitMoved(const engine::Component& unit) {
    nearest_detail::moved(unit);
}

}  // namespace hillhold
