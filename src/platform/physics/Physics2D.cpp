/*
 * Detects overlaps between 2D colliders where at least one is a trigger, tells components when
 * they begin and end, and answers point queries. Each fixed step moves the bodies, closes the gaps
 * left by departed colliders, puts the rest in a grid by layer, and compares the overlapping pairs
 * with those of the previous step to get the events it delivers. Colliders are addressed by slot
 * throughout, and each collider stores its own slot. Callbacks may therefore add or remove
 * colliders, since slots keep their numbers until the next step.
 */
#include "platform/physics/Physics2D.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/ContactSet.hpp"
#include "platform/physics/LayerGrid.hpp"
#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/WorldShape.hpp"
#include "platform/render/SortKey.hpp"
#include "platform/scene/World.hpp"

namespace engine {

namespace {

// A registered collider. Slots are never moved while callbacks run: a collider that leaves
// only clears its slot, and the holes are closed at the start of the next step.
struct Proxy {
    Collider2D* collider;  // null once it left
    GameObject* object;
    uint32_t id;      // registration id, rising with the slot
    // Given at the first registration and kept when the collider is disabled and enabled again,
    // unlike id, which is new each time.
    uint32_t serial;  // creation rank, for ties in point queries
    // Copied from the collider at each placing, so a change to isTrigger counts from the next one.
    bool trigger = false;
    WorldShape shape;
};

// Slots are numbered as after this step's closing of holes; findContacts translates ended pairs
// into that numbering first.
struct Event {
    size_t a, b;  // proxy slots
    bool began;
};

// Box of a slot that left: overlaps nothing, so the grid skips it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Aabb kNoBox{{kNaN, kNaN}, {kNaN, kNaN}};

}  // namespace

struct Physics2D::State {
    std::vector<Proxy> proxies;
    // Colliders registered after the last placing have slots from here up; collect tests them one
    // by one.
    size_t placed = 0;  // slots [0, placed) are in the grid
    size_t liveCount = 0;
    bool holes = false;
    uint32_t nextId = 1, nextSerial = 1;

    std::vector<Rigidbody2D*> bodies;
    bool bodyHoles = false;

    // Old slot to new across the last closing of holes; empty when nothing moved.
    std::vector<int32_t> moved;

    LayerMatrix layers;
    LayerGrid grid;
    std::vector<Aabb> boxes;
    std::vector<uint8_t> boxLayers;
    std::vector<uint32_t> ids;
    std::vector<HashGrid::Pair> pairs;
    ContactSet contacts;
    std::vector<ContactSet::Pair> begunPairs, endedPairs;
    std::vector<Event> events;
    std::vector<uint32_t> hits;
    std::vector<size_t> found;

    // Slides live proxies down in order, so ids still rise with the slot, which the binary
    // searches by id depend on. With slots A, empty, C, moved becomes {0, -1, 1} and C takes slot
    // 1.
    void closeHoles() {
        moved.clear();
        if (!holes) return;
        moved.assign(proxies.size(), -1);
        size_t kept = 0;
        for (size_t i = 0; i < proxies.size(); ++i) {
            if (!proxies[i].collider) continue;
            moved[i] = int32_t(kept);
            proxies[i].collider->proxy_ = int32_t(kept);
            proxies[kept++] = proxies[i];
        }
        proxies.resize(kept);
        holes = false;
    }

    // Where a slot of the last step is now; none when its collider left.
    std::optional<size_t> now(uint32_t oldSlot) const {
        if (moved.empty()) return oldSlot;
        if (moved[oldSlot] < 0) return std::nullopt;
        return size_t(moved[oldSlot]);
    }
    bool live(size_t slot) const { return proxies[slot].collider != nullptr; }

    void moveBodies(Vec2 gravity, float dt);
    void placeColliders();
    void findContacts();
    void deliver();
    void notify(size_t self, size_t other, bool began);
    void collect(Vec2 p, std::vector<size_t>& out);
};

Physics2D::Physics2D(World& world) : world_(world), state_(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to destroy it.
Physics2D::~Physics2D() = default;

// ---- registration ---------------------------------------------------------------------

void Physics2D::add(Collider2D& c) {
    if (c.proxy_ >= 0) return;
    State& s = *state_;
    // Zero means never registered.
    if (c.serial_ == 0) c.serial_ = s.nextSerial++;
    c.proxy_ = int32_t(s.proxies.size());
    s.proxies.push_back({&c, &c.gameObject(), s.nextId++, c.serial_, c.isTrigger, {}});
    ++s.liveCount;
}

void Physics2D::remove(Collider2D& c) {
    if (c.proxy_ < 0) return;
    State& s = *state_;
    // Only cleared, not erased: the grid, the pending events and the last step's contacts still
    // refer to slots by number.
    s.proxies[size_t(c.proxy_)].collider = nullptr;
    c.proxy_ = -1;
    s.holes = true;
    --s.liveCount;
}

void Physics2D::add(Rigidbody2D& b) {
    if (b.slot_ >= 0) return;
    b.slot_ = int32_t(state_->bodies.size());
    state_->bodies.push_back(&b);
}

void Physics2D::remove(Rigidbody2D& b) {
    if (b.slot_ < 0) return;
    state_->bodies[size_t(b.slot_)] = nullptr;
    b.slot_ = -1;
    state_->bodyHoles = true;
}

// ---- the step -------------------------------------------------------------------------

void Physics2D::fixedStep() {
    // The order matters. Bodies move first so that shapes are read at their new positions, and
    // holes close before placing so that the grid, ids and events share one numbering. Delivery
    // comes last, so touching() already gives the new state inside a callback.
    State& s = *state_;
    s.moveBodies(gravity_, float(world_.time().fixedDeltaTime));
    s.closeHoles();
    s.placeColliders();
    s.findContacts();
    s.deliver();
}

void Physics2D::State::moveBodies(Vec2 gravity, float dt) {
    // Nulls must go before the loop below, which dereferences every entry; each remaining body
    // then learns its new index.
    if (bodyHoles) {
        std::erase(bodies, nullptr);
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->slot_ = int32_t(i);
        bodyHoles = false;
    }
    for (Rigidbody2D* b : bodies) b->integrate(gravity, dt);
}

void Physics2D::State::placeColliders() {
    boxes.resize(proxies.size());
    boxLayers.resize(proxies.size());
    ids.resize(proxies.size());
    for (size_t i = 0; i < proxies.size(); ++i) {
        Proxy& p = proxies[i];
        ids[i] = p.id;
        boxLayers[i] = 0;
        // Possible when syncTransforms runs before the holes are closed. The slot keeps its id, so
        // ids stay ascending.
        if (!p.collider) {
            boxes[i] = kNoBox;
            continue;
        }
        p.trigger = p.collider->isTrigger;
        p.shape = p.collider->worldShape();
        // The grid only proposes pairs and point hits from these boxes; the shape tests in
        // findContacts and collect decide.
        boxes[i] = p.shape.bounds().grown(WorldShape::kTouchSlop);
        boxLayers[i] = uint8_t(p.collider->layerIndex(layers));
    }
    grid.build(boxes, boxLayers, layers.rows());
    placed = proxies.size();
}

void Physics2D::syncTransforms() {
    // Holes stay open and no contacts are computed: point queries see the new positions at once,
    // while begin and end events wait for the next fixed step.
    state_->placeColliders();
}

void Physics2D::State::findContacts() {
    pairs.clear();
    grid.pairs(pairs);
    // Keeps a pair only if one side is a trigger, the colliders belong to different objects and
    // the exact shapes overlap. Layers were already filtered by the grid.
    std::erase_if(pairs, [&](const HashGrid::Pair& pair) {
        const Proxy& a = proxies[pair.first];
        const Proxy& b = proxies[pair.second];
        return !(a.trigger || b.trigger) || a.object == b.object || !a.shape.overlaps(b.shape);
    });
    contacts.update(pairs, ids, begunPairs, endedPairs);

    // Ends are queued before begins, so a renewed pair, present in both lists, hears its end
    // first.
    events.clear();
    for (auto [oldA, oldB] : endedPairs) {
        // A pair whose collider left since the last step ends without a call.
        auto a = now(oldA), b = now(oldB);
        if (a && b) events.push_back({*a, *b, false});
    }
    for (auto [a, b] : begunPairs) events.push_back({a, b, true});
}

void Physics2D::State::deliver() {
    for (size_t k = 0; k < events.size(); ++k) {
        const Event e = events[k];
        notify(e.a, e.b, e.began);
        notify(e.b, e.a, e.began);
    }
}

void Physics2D::State::notify(size_t self, size_t other, bool began) {
    // An earlier callback may have removed either collider. One that was enabled again since then
    // has a new slot, so the old event still stops here.
    if (!live(self) || !live(other)) return;
    // Held by Ref: a callback may tear the object down at once (a scene cleared in it).
    Ref<GameObject> go(proxies[self].object);
    const size_t count = go->components().size();  // components added now wait for next time
    for (size_t i = 0; i < count; ++i) {
        // Checked again before every component, because the previous call may have removed a
        // collider, destroyed the object or shortened its component list.
        if (!go || !live(self) || !live(other) || i >= go->components().size()) return;
        Component& c = *go->components()[i];
        if (!c.hearsContacts(began) || !c.isActiveAndEnabled()) continue;
        Collider2D& with = *proxies[other].collider;
        if (began)
            c.contactBegin(with);
        else
            c.contactEnd(with);
    }
}

// Takes effect at the next fixed step: marked pairs still touching get an end and a begin, those
// that parted get just the end. A collider that is not registered has nothing to renew.
void Physics2D::renewContacts(const Collider2D& c,
                              const std::function<bool(const Collider2D&)>& with) {
    if (c.proxy_ < 0) return;
    State& s = *state_;
    const uint32_t id = s.proxies[size_t(c.proxy_)].id;
    s.contacts.renew(id, [&](uint32_t other) {
        // Registration ids rise with the slot; a collider that left has no say.
        auto it = std::lower_bound(s.proxies.begin(), s.proxies.end(), other,
                                   [](const Proxy& p, uint32_t v) { return p.id < v; });
        return it != s.proxies.end() && it->id == other && it->collider && with(*it->collider);
    });
}

// ---- queries --------------------------------------------------------------------------

void Physics2D::State::collect(Vec2 p, std::vector<size_t>& out) {
    hits.clear();
    grid.at(p, hits);
    // The grid may still list colliders removed since the last placing, hence the live check.
    // Shapes are also from that placing, so a collider moved since is found at its old position.
    for (uint32_t h : hits)
        if (h < placed && live(h) && proxies[h].shape.contains(p)) out.push_back(h);
    // Enabled since the last placing: not in the grid, read now.
    for (size_t i = placed; i < proxies.size(); ++i) {
        Proxy& proxy = proxies[i];
        if (!proxy.collider) continue;
        proxy.shape = proxy.collider->worldShape();
        if (proxy.shape.contains(p)) out.push_back(i);
    }
}

// Picks one collider: an object with a draw rank beats one without, then the one drawn above wins,
// then the lowest serial. With serials 7 (no rank), 9 (ranked) and 4 (no rank) in that order, 9
// replaces 7 and 4 then loses to 9.
Collider2D* Physics2D::pointQuery(Vec2 worldPoint) {
    std::vector<size_t>& found = state_->found;
    found.clear();
    state_->collect(worldPoint, found);
    const Proxy* best = nullptr;
    std::optional<SortKey> bestRank;
    for (size_t i : found) {
        const Proxy& p = state_->proxies[i];
        const std::optional<SortKey> rank = drawRank(*p.object);
        bool better;
        if (!best || (rank && !bestRank))
            better = true;
        else if (!rank && bestRank)
            better = false;
        else if (rank && drawnAbove(*rank, *bestRank))
            better = true;
        else if (rank && drawnAbove(*bestRank, *rank))
            better = false;
        else
            better = p.serial < best->serial;
        if (better) {
            best = &p;
            bestRank = rank;
        }
    }
    return best ? best->collider : nullptr;
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 worldPoint) {
    std::vector<size_t> found;
    state_->collect(worldPoint, found);
    std::vector<Collider2D*> out;
    for (size_t i : found) out.push_back(state_->proxies[i].collider);
    // Sorted by first registration, so the result does not depend on the order in which the grid
    // reports hits.
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
    return out;
}

// ---- layers ---------------------------------------------------------------------------

bool Physics2D::setLayers(std::vector<std::string> names, std::string* why) {
    // Existing contacts stay as they are until the next fixed step, when colliders are placed with
    // the new layers.
    return state_->layers.setLayers(std::move(names), why);
}

const std::vector<std::string>& Physics2D::layers() const {
    return state_->layers.names();
}

bool Physics2D::hasLayer(std::string_view name) const {
    return state_->layers.find(name) != state_->layers.unlisted();
}

bool Physics2D::ignoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    // Pairs already touching across newly ignored layers are no longer proposed by the grid, so
    // they end at the next fixed step.
    return state_->layers.setIgnored(a, b, ignore);
}

bool Physics2D::layersCollide(std::string_view a, std::string_view b) const {
    const LayerMatrix& m = state_->layers;
    // An unknown name maps to the unlisted row, which touches everything, so the answer is then
    // true.
    return m.collide(m.find(a), m.find(b));
}

bool Physics2D::touching(const Collider2D& a, const Collider2D& b) const {
    if (a.proxy_ < 0 || b.proxy_ < 0) return false;
    uint32_t ia = state_->proxies[size_t(a.proxy_)].id;
    uint32_t ib = state_->proxies[size_t(b.proxy_)].id;
    // Keys are stored with the lower id first, so the arguments may come in either order.
    if (ia > ib) std::swap(ia, ib);
    return state_->contacts.contains(ContactSet::key(ia, ib));
}

size_t Physics2D::contactCount() const {
    // Counted at the last fixed step, so pairs of colliders removed since then are still included.
    return state_->contacts.size();
}

size_t Physics2D::colliderCount() const {
    return state_->liveCount;
}

}  // namespace engine
