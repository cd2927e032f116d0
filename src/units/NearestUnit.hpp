#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

// Where the units of one registry stand, in registration order, bucketed in a uniform grid, so
// that a unit looking for its nearest opponent pays for its neighbourhood instead of the whole
// registry. The answer is the one a plain scan in registration order gives: the smallest planar
// distance wins and, of equal ones, the earlier entry.
class NearestUnit {
  public:
    static constexpr float kAnyRange = std::numeric_limits<float>::infinity();

    // A cheap callable reference, so queries need no allocation.
    class Accept {
      public:
        template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, Accept>) Accept(F& f)
            : obj_(&f), call_([](void* o, uint32_t i) { return (*static_cast<F*>(o))(i); }) {}
        bool operator()(uint32_t i) const { return call_(obj_, i); }

      private:
        void* obj_;
        bool (*call_)(void*, uint32_t);
    };

    // Replaces the snapshot; an entry's index is its place in `at`. Entries marked in `leftOut`
    // are never the answer (destroyed, or dead where dead ones are skipped).
    void build(const std::vector<engine::Vec2>& at);
    void build(const std::vector<engine::Vec2>& at, const std::vector<uint8_t>& leftOut);
    // Entry `i` moved after the build: later queries see it at `at`.
    void move(uint32_t i, engine::Vec2 at);
    size_t size() const { return at_.size(); }
    engine::Vec2 position(uint32_t i) const { return at_[i]; }

    // The index of the entry nearest to `from`, at most `range` away, that `accept` lets through
    // (it is asked only about entries that would beat the best so far); -1 when none. A `hint`
    // (an entry likely to be near, such as the last answer) only makes the search shorter.
    int nearest(engine::Vec2 from, float range, Accept accept, int hint = -1) const;

  private:
    struct Best {
        float distance = std::numeric_limits<float>::infinity();
        float squared = std::numeric_limits<float>::infinity();
        int index = -1;
    };
    [[gnu::always_inline]] void consider(uint32_t i, engine::Vec2 from, float range, Accept accept,
                                         Best& best) const;
    [[gnu::always_inline]] void consider(uint32_t i, engine::Vec2 at, engine::Vec2 from,
                                         float range, Accept accept, Best& best) const;
    struct Query;
    [[gnu::always_inline]] void visitCell(Query& q, size_t c) const;
    void visitLine(Query& q, double across2, double at, int64_t atCell, int64_t lo, int64_t hi,
                   size_t first, size_t stride) const;

    std::vector<engine::Vec2> at_;      // where each entry stands now
    std::vector<engine::Vec2> binned_;  // where it stood when it was put in its cell
    std::vector<uint8_t> state_;        // binned in a cell, loose, or left out
    std::vector<uint32_t> looseList_;   // looked at by every query
    std::vector<uint32_t> cellStart_;   // cells row by row; entries of a cell in index order
    std::vector<uint32_t> cellItems_;
    std::vector<engine::Vec2> cellAt_;     // where the entries of cellItems_ stand, side by side
    std::vector<uint32_t> slotOf_;         // an entry's place in cellItems_
    std::vector<uint32_t> cellOf_, fill_;  // kept between builds, so a build allocates nothing
    double minX_ = 0, minY_ = 0, cell_ = 1;
    int width_ = 0, height_ = 0;
    float slack_ = 0;  // how far a binned entry has moved from where it was binned, at most
    float scale_ = 0;  // largest coordinate magnitude, for the rounding margin
};

namespace nearest_detail {

struct Source {
    const void* list;
    size_t size;
    const void* data;
    const std::type_info* type;  // the list's element type
    // Fills position and identity of entry i; false when the entry is to be left out.
    bool (*entry)(const void* list, uint32_t i, engine::Vec2& at, const engine::Component*& who);
};

struct Snapshot {
    NearestUnit grid;
    std::vector<const engine::Component*> who;
    // The first entry of `unit`, -1 when it is not listed; the table is made on first use.
    int indexOf(const engine::Component* unit) const;
    void forgetIndex() { indexed_ = false; }

  private:
    mutable bool indexed_ = false;
    // Open addressing on the unit's address: entry + 1, 0 for an empty place.
    mutable std::vector<const engine::Component*> keys_;
    mutable std::vector<uint32_t> index_;
    mutable uint32_t mask_ = 0;
};

// The world's snapshot of a registry for the current phase of the frame, built if needed; null
// outside a frame or for a short list, where callers scan the list itself.
const Snapshot* snapshotFor(engine::World& world, const Source& source, bool rebuild);
void moved(const engine::Component& unit);

template <class T>
bool entryOf(const void* list, uint32_t i, engine::Vec2& at, const engine::Component*& who) {
    const T* unit = (*static_cast<const std::vector<engine::Ref<T>>*>(list))[i].get();
    who = unit;
    if (!unit) return false;
    at = unit->transform().localPosition().xy();
    return true;
}

}  // namespace nearest_detail

// The unit of `list` (a battle registry) nearest to `from` by planar distance of the local
// positions, at most `range` away; destroyed entries and, with skipDead, dead ones are passed
// over; of equally near units the earlier registered wins. Null when there is none. A `hint`, a
// unit likely to be near (the last answer), never changes the answer, only the cost.
template <class T>
T* nearestUnit(engine::World& world, const std::vector<engine::Ref<T>>& list, engine::Vec2 from,
               float range = NearestUnit::kAnyRange, bool skipDead = false,
               const T* hint = nullptr) {
    // One snapshot of a list serves both kinds of query: the dead are turned away as asked.
    const nearest_detail::Source source{&list, list.size(), list.data(), &typeid(T),
                                        &nearest_detail::entryOf<T>};
    for (bool rebuild : {false, true}) {
        const nearest_detail::Snapshot* snap = nearest_detail::snapshotFor(world, source, rebuild);
        if (!snap) break;
        bool changed = false;
        auto accept = [&](uint32_t i) {
            T* unit = list[i].get();
            if (!unit) return false;
            if (unit != snap->who[i]) {
                changed = true;  // the registry changed under the snapshot
                return false;
            }
            return !(skipDead && unit->isDead);
        };
        const int found = snap->grid.nearest(from, range, accept, hint ? snap->indexOf(hint) : -1);
        if (!changed) return found < 0 ? nullptr : list[static_cast<size_t>(found)].get();
    }
    // The plain scan.
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<T>& ref : list) {
        T* unit = ref.get();
        if (!unit || (skipDead && unit->isDead)) continue;
        const float d = (unit->transform().localPosition().xy() - from).length();
        if (d <= range && d < bestDistance) {
            bestDistance = d;
            best = unit;
        }
    }
    return best;
}

// A unit that moved during a frame tells the snapshots that hold it, so that scans later in the
// same frame see where it stands now.
void unitMoved(const engine::Component& unit);

}  // namespace hillhold
