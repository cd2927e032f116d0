/*
 * Owns the objects and systems and runs the frame in step(). New components are registered at
 * once, but their hooks wait until the object is live and active: wake() gives init and onEnable,
 * runBegins() gives begin, runHook() the frame hooks. Destruction has two stages: destroy() marks
 * and queues, flushDestroys() runs the last hooks and frees, and compact() later closes the holes
 * left in the component list. Tree order is cached in order_ and holds while orderVersion_ equals
 * treeVersion_.
 */
#include "platform/scene/World.hpp"

#include <algorithm>

#include "platform/content/Template.hpp"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World(uint64_t seed) : random_(seed), scheduler_(time_) {
    makeCurrent();
}

World::~World() {
    // Children go with their roots; no hooks run while the world itself goes away.
    for (auto& s : systems_) s.reset();
    systems_.clear();
    systemsByType_.clear();
    roots_.clear();
    components_.clear();
    hooks_.clear();
    // Objects own their components, so they are freed after the lists of raw pointers to them are
    // emptied.
    objects_.clear();
    // A world made current since then stays current.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() {
    return gCurrent;
}
void World::makeCurrent() {
    gCurrent = this;
}

void World::addSystem(std::type_index type, std::unique_ptr<System> s) {
    System* raw = s.get();
    systemsByType_[type] = raw;
    // upper_bound places a system after those of equal order, so ties run in the order they were
    // added: a new 0 among 0, 0, 5 becomes the third.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), raw->order(),
                               [](int o, const auto& x) { return o < x->order(); });
    systems_.insert(at, std::move(s));
}

// ---- creation ---------------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    objects_.emplace(&go, std::move(owned));
    go.scene_ = activeScene_;
    // A new root comes last in the order: the order extends without a walk.
    const bool current = orderCurrent();
    // The object starts as a root even when it has a parent; setParent() below moves it through
    // the same path as a later change of parent.
    roots_.push_back(&go);
    treeChanged();
    if (current) {
        go.order_ = orderNext_++;
        orderVersion_ = treeVersion_;
    }
    // keepWorld is false so that the fresh local values stay as they are and count relative to the
    // parent.
    if (parent) go.transform().setParent(parent, false);
    if (batchDepth_ > 0) {
        // live_ stays false, which keeps added() and refreshActive() from running hooks until the
        // batch commits.
        batchObjects_.push_back(&go);
    } else {
        go.live_ = true;
        go.activeInHierarchy_ =
            go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    }
    return go;
}

GameObject& World::instantiate(const Template& t, Vec3 position, float rotation,
                               Transform* parent) {
    // The object is placed before commit(), so init() already sees its final position and
    // rotation. If build() throws, the batch's destructor discards what was made.
    Batch batch(*this);
    GameObject& root = t.build(*this, parent);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    batch.commit();
    return root;
}

// Compares addresses without following them, since a gone component may be freed already. Sorting
// the gone ones first makes each item a binary search.
void World::TypeList::flushGone() {
    if (gone.empty()) return;
    std::sort(gone.begin(), gone.end());
    std::erase_if(items,
                  [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
    gone.clear();
}

void World::added(Component& c) {
    // slot_ is the index into both components_ and hooks_, so the two must grow, shrink and move
    // together.
    c.slot_ = components_.size();
    components_.push_back(&c);
    // Each loop hook is assumed to be in use until its base version runs once. Contact hooks are
    // left out, as runHook() does not deliver them.
    hooks_.push_back(Component::kTickHook | Component::kPhysicsTickHook | Component::kLateTickHook);
    TypeList& list = byType_[typeid(c)];
    list.flushGone();  // a new component may sit where a gone one was
    list.items.push_back(&c);
    // A value that stands for no tree version, so the next lookup checks the order again.
    list.sortedAt = UINT64_MAX;
    GameObject& go = c.gameObject();
    if (go.live_ && go.activeInHierarchy_) wake(c);
}

// Batches share one list, and start_ marks where this one's part begins: opened after an outer
// batch made three objects, it starts at 3.
World::Batch::Batch(World& w) : world_(w), start_(w.batchObjects_.size()) {
    ++w.batchDepth_;
}

World::Batch::~Batch() {
    if (!done_) abandon();
}

void World::Batch::commit() {
    if (done_) return;
    // A suspended batch takes its objects back first, or there would be nothing in the list to
    // commit.
    resume();
    done_ = true;
    // An inner batch leaves its objects in the list, where they fall into the outer batch's range
    // and wake with it.
    if (--world_.batchDepth_ > 0) return;
    // Copied out and cut from the shared list before any hook runs, because a hook may create
    // objects or open a batch of its own.
    std::vector<GameObject*> made(world_.batchObjects_.begin() + long(start_),
                                  world_.batchObjects_.end());
    world_.batchObjects_.resize(start_);
    // Roots of the batch first, so activity flows down the tree in order.
    for (GameObject* go : made) go->live_ = true;
    for (GameObject* go : made) {
        Transform* p = go->transform().parent();
        // A parent outside the batch has its value already; one inside must come earlier in the
        // list to have been set.
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    }
    world_.ensureOrder();
    // Creation order need not be tree order. Sorted, a parent's init() runs before its children's.
    std::sort(made.begin(), made.end(),
              [](GameObject* a, GameObject* b) { return a->order_ < b->order_; });
    for (GameObject* go : made)
        if (go->alive() && go->activeInHierarchy_)
            for (auto& c : go->components_) world_.wake(*c);
}

// Takes back just this batch's objects; those of an outer batch lie before start_ and stay.
void World::Batch::abandon() {
    if (done_) return;
    resume();
    done_ = true;
    --world_.batchDepth_;
    std::vector<GameObject*> made(world_.batchObjects_.begin() + long(start_),
                                  world_.batchObjects_.end());
    world_.batchObjects_.resize(start_);
    // Children before parents, so each erase finds its parent still there.
    for (auto it = made.rbegin(); it != made.rend(); ++it) world_.discard(**it);
}

// Moves the batch's objects aside and lowers the depth, so that objects made meanwhile do not join
// it and, with no other batch open, go live at once.
void World::Batch::suspend() {
    if (done_ || suspended_) return;
    parked_.assign(world_.batchObjects_.begin() + long(start_), world_.batchObjects_.end());
    world_.batchObjects_.resize(start_);
    --world_.batchDepth_;
    suspended_ = true;
}

void World::Batch::resume() {
    if (done_ || !suspended_) return;
    suspended_ = false;
    ++world_.batchDepth_;
    // The shared list may have another length by now: with two objects of another batch in it,
    // this one starts again at 2.
    start_ = world_.batchObjects_.size();
    world_.batchObjects_.insert(world_.batchObjects_.end(), parked_.begin(), parked_.end());
    parked_.clear();
}

// Looks in parked_ or in the shared list, wherever suspend() and resume() have left the objects; a
// finished batch holds none.
bool World::Batch::holds(const GameObject& go) const {
    if (done_) return false;
    if (suspended_) return std::find(parked_.begin(), parked_.end(), &go) != parked_.end();
    return std::find(world_.batchObjects_.begin() + long(start_), world_.batchObjects_.end(),
                     &go) != world_.batchObjects_.end();
}

// No onDisable() or onDestroy() here: objects of an uncommitted batch have not been woken, so
// there is nothing to pair them with.
void World::discard(GameObject& go) {
    for (auto& c : go.components_) {
        scheduler_.forget(*c);
        unregister(*c);
    }
    erase(go);
}

// ---- activation -------------------------------------------------------------------------

void World::wake(Component& c) {
    // A disabled component does not even get init() here; that waits until it is first enabled on
    // an active object.
    if (!c.enabled_ || c.destroyPending_) return;
    if (!c.initDone_) {
        // Set before the call, so a hook that switches its object off and on and so comes back
        // here does not get init() twice.
        c.initDone_ = true;
        c.init();
        // init() may have disabled the component or its object, and then onEnable() must not
        // follow.
        if (!c.enabled_ || !c.gameObject().activeInHierarchy_) return;
    }
    if (!c.enabledNotified_) {
        c.enabledNotified_ = true;
        c.onEnable();
        // Disabled and enabled again before its begin, a component is queued twice; runBegins()
        // passes over the second entry by begun_.
        if (!c.begun_) toBegin_.emplace_back(&c);
    }
}

void World::sleep(Component& c) {
    // Keeps the hooks paired: onDisable() runs only after an onEnable() that has not been answered
    // yet.
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    c.onDisable();
}

void World::setActive(GameObject& go, bool active) {
    if (go.activeSelf_ == active) return;
    go.activeSelf_ = active;
    Transform* p = go.transform().parent();
    // Under an inactive parent the flag is stored but nothing wakes; it counts once the parent
    // becomes active.
    refreshActive(go, !p || p->gameObject().activeInHierarchy_);
}

void World::refreshActive(GameObject& go, bool parentActive) {
    const bool now = go.activeSelf_ && parentActive;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        if (go.live_)
            for (size_t i = 0; i < go.components_.size(); ++i) {
                // Indexed afresh each time, since a hook may add a component and so move the
                // list's storage.
                Component& c = *go.components_[i];
                if (now)
                    wake(c);
                else
                    sleep(c);
            }
    }
    // Children follow after this object's own hooks, both when waking and when going to sleep.
    for (Transform* child : go.transform().children()) refreshActive(child->gameObject(), now);
}

void World::setEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // The new flag is kept even so, and wake() reads it when the object becomes live and active.
    if (!c.gameObject().live_ || !c.gameObject().activeInHierarchy_) return;
    if (enabled)
        wake(c);
    else
        sleep(c);
}

// Runs after setParent() has changed both child lists, and brings roots_, scene numbers, tree
// order and activity in line with them.
void World::reparented(GameObject& go, Transform* oldParent, Transform* newParent) {
    // A childless last root moved under the last node of the order (an object just made with
    // a parent) keeps its place at the end of the order.
    bool stillLast = orderCurrent() && !oldParent && newParent && !roots_.empty() &&
                     roots_.back() == &go && go.transform().children().empty();
    if (!oldParent) {
        // The common case is an object just created, which is the last root, so the search through
        // the roots is saved.
        if (!roots_.empty() && roots_.back() == &go)
            roots_.pop_back();
        else
            std::erase(roots_, &go);
    }
    if (!newParent) roots_.push_back(&go);
    // Each ancestor must be the last child of its parent, and the top one the last root. With
    // roots A and B, a new object under B keeps its number; under A it belongs between them and
    // the order must be rebuilt.
    for (Transform* t = newParent; stillLast && t; t = t->parent()) {
        const Transform* p = t->parent();
        if (p ? p->children().back() != t : roots_.empty() || &roots_.back()->transform() != t)
            stillLast = false;
    }
    // The whole subtree takes the new parent's scene. An object that becomes a root keeps the
    // scene it had.
    if (newParent) {
        const int scene = newParent->gameObject().scene_;
        std::vector<GameObject*> stack{&go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->scene_ = scene;
            for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
        }
    }
    treeChanged();
    if (stillLast) orderVersion_ = treeVersion_;
    // Left to the end because it may run hooks, which should find roots, scenes and order settled.
    refreshActive(go, !newParent || newParent->gameObject().activeInHierarchy_);
}

void World::dontDestroyOnLoad(GameObject& go) {
    // clearSceneExcept() looks at the scene of roots alone, so a child has to become a root to
    // survive. It keeps its world position.
    if (go.transform().parent()) go.transform().setParent(nullptr);
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = GameObject::kDontDestroyOnLoad;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
}

// ---- lookup -----------------------------------------------------------------------------

GameObject* World::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        // Objects about to go are passed over, so a replacement of the same name is found in the
        // same frame.
        if (r->name() != first || r->destroyPending_) continue;
        if (slash == std::string_view::npos) return r;
        // If the rest of the path is not under this root, the search goes on with the next root of
        // that name.
        if (Transform* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void World::ensureOrder() {
    if (orderVersion_ == treeVersion_) return;
    uint32_t next = 0;
    // A member, so its memory is reused from one rebuild to the next.
    std::vector<Transform*>& stack = orderStack_;
    stack.clear();
    // Pushed in reverse so that the first comes off the stack first: roots A (with child C) and B
    // get A 0, C 1, B 2.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().order_ = next++;
        auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    orderNext_ = next;
    orderVersion_ = treeVersion_;
}

World::TypeList* World::sortedList(std::type_index type) {
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    TypeList& list = it->second;
    // Must precede the sort, which follows each pointer to its object, while gone entries may
    // point at freed memory.
    list.flushGone();
    ensureOrder();
    if (list.sortedAt != treeVersion_) {
        // Components of one object compare equal, and the stable sort leaves them in the order
        // they were in.
        auto before = [](Component* a, Component* b) {
            return a->gameObject().order_ < b->gameObject().order_;
        };
        // Mostly still in order (objects added at the end): a check instead of a sort.
        if (!std::is_sorted(list.items.begin(), list.items.end(), before))
            std::stable_sort(list.items.begin(), list.items.end(), before);
        list.sortedAt = treeVersion_;
    }
    return &list;
}

// The first match in tree order, leaving out components that are inactive, marked for destruction
// or in an open batch.
Component* World::findFirst(std::type_index type) {
    TypeList* list = sortedList(type);
    if (!list) return nullptr;
    for (Component* c : list->items)
        if (c->isActiveAndEnabled() && c->gameObject().live_ && !c->destroyPending_) return c;
    return nullptr;
}

std::vector<Component*> World::findAll(std::type_index type) {
    std::vector<Component*> out;
    TypeList* list = sortedList(type);
    if (!list) return out;
    for (Component* c : list->items)
        if (c->isActiveAndEnabled() && c->gameObject().live_ && !c->destroyPending_)
            out.push_back(c);
    return out;
}

// ---- destruction ------------------------------------------------------------------------

void World::destroy(GameObject& go, double delay) {
    if (go.destroyPending_) return;
    if (delay > 0) {
        // The sequence number keeps equal times apart and in order of request. The Ref lets an
        // object that is destroyed earlier drop out, and the time is scaled, so a pause holds it
        // back.
        delayedDestroys_.emplace(std::pair{time_.time + delay, delayedSeq_++}, Ref<GameObject>(go));
        return;
    }
    std::vector<GameObject*> stack{&go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The whole subtree is marked now, so lookups skip it for the rest of the frame. Only the
        // top is queued, as teardown() takes the children along.
        g->destroyPending_ = true;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    destroyQueue_.emplace_back(go);
}

void World::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    componentDestroyQueue_.emplace_back(c);
}

void World::runDelayedDestroys() {
    // The slack is there for rounding: ten additions of 0.1 come to slightly less than 1.
    while (!delayedDestroys_.empty() &&
           delayedDestroys_.begin()->first.first <= time_.time + kTimeSlack) {
        Ref<GameObject> go = delayedDestroys_.begin()->second;
        delayedDestroys_.erase(delayedDestroys_.begin());
        if (go) destroy(*go);
    }
}

void World::unregister(Component& c) {
    auto it = byType_.find(typeid(c));
    if (it != byType_.end()) it->second.gone.push_back(&c);
    componentsDirty_ = true;
    c.destroyPending_ = true;
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
        // Emptied instead of removed, because a hook loop may be walking the list by index;
        // compact() closes the gap later.
        components_[c.slot_] = nullptr;
        firstHole_ = std::min(firstHole_, c.slot_);
    }
    c.slot_ = SIZE_MAX;
}

void World::teardown(Component& c) {
    // onDisable() comes before onDestroy(), and onDestroy() is kept for components that had
    // init(). Tasks are forgotten after both, so that covers any that these hooks start.
    sleep(c);
    if (c.initDone_) c.onDestroy();
    scheduler_.forget(c);
    unregister(c);
}

void World::teardown(GameObject& go) {
    // Children first: they go before their parent, as the tree is taken down from below.
    auto children = go.transform().children();
    // Walks a copy, since each child's erase() takes it out of the parent's own list.
    for (Transform* child : children) teardown(child->gameObject());
    for (auto& c : go.components_) teardown(*c);
    // Systems are told while the object and its components still exist; erase() then frees them,
    // so go must not be used after it.
    for (System* s : systemSnapshot()) s->objectDestroyed(go);
    erase(go);
}

void World::erase(GameObject& go) {
    if (Transform* p = go.transform().parent())
        std::erase(p->children_, &go.transform());
    else
        std::erase(roots_, &go);
    for (Transform* child : go.transform().children()) child->parent_ = nullptr;
    // Taking a node out leaves the others in the same order, gaps aside: order_ is only
    // ever compared, so the order stays current.
    const bool current = orderCurrent();
    treeChanged();
    if (current) orderVersion_ = treeVersion_;
    objects_.erase(&go);
}

void World::flushDestroys() {
    // Hooks run by a teardown may destroy more, so this repeats until both queues are empty. Each
    // round works on a queue moved aside, and new requests go to the next one.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            // Gone already, for instance with an object torn down in an earlier round.
            if (!ref) continue;
            Component& c = *ref;
            GameObject& go = c.gameObject();
            teardown(c);
            // teardown() only takes the component out of the World's lists; removing it from its
            // owner is what frees it.
            auto& list = go.components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const auto& p) { return p.get() == &c; }),
                       list.end());
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objs)
            if (ref) teardown(*ref);
    }
}

void World::compact() {
    // Only between frames: the hook loops walk this list by index.
    if (componentsDirty_) {
        // Everything before the first hole stays where it is.
        size_t kept = std::min(firstHole_, components_.size());
        // From [A, -, B, -, C] with the first hole at 1, B moves to 1 and C to 2, each with its
        // hook bits and its new slot_, and the length becomes 3.
        for (size_t i = kept; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (!c) continue;
            c->slot_ = kept;
            hooks_[kept] = hooks_[i];
            components_[kept++] = c;
        }
        components_.resize(kept);
        hooks_.resize(kept);
        for (auto& [type, list] : byType_) list.flushGone();
        componentsDirty_ = false;
        firstHole_ = SIZE_MAX;
    }
}

void World::clearScene() {
    clearSceneExcept(nullptr);
}

void World::clearScene(const Batch& spare) {
    clearSceneExcept(&spare);
}

void World::clearSceneExcept(const Batch* spare) {
    // Gathered first, because the teardown takes roots out of the list. Survivors are left out,
    // and so are roots of the spared batch that are not live yet.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (r->scene_ != GameObject::kDontDestroyOnLoad &&
            !(spare && !r->live_ && spare->holds(*r)))
            doomed.push_back(r);
    for (GameObject* r : doomed) destroy(*r);
    // Done at once, so the old scene is gone when this returns and not at the end of the frame.
    flushDestroys();
}

// Systems may be created by a hook of another system; walk a copy.
std::vector<System*> World::systemSnapshot() const {
    std::vector<System*> out;
    out.reserve(systems_.size());
    for (auto& s : systems_) out.push_back(s.get());
    return out;
}

// ---- the frame --------------------------------------------------------------------------

// Components made during the loop wait for the next frame (they have not begun anyway); a
// component whose type leaves the hook alone is dropped from that hook's loop for good.
template <class Hook>
void World::runHook(uint8_t bit, Hook hook) {
    // The length is fixed before the loop, so components added by a hook lie beyond it.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        // The bit is tested first, so a component without this hook costs one byte and its own
        // memory is not touched.
        if (!(hooks_[i] & bit)) continue;
        Component* c = components_[i];
        if (!c || !c->begun_ || !c->isActiveAndEnabled()) continue;
        hook(*c);
        // The hook may have taken the component down (a scene load): then its entry is empty.
        if (components_[i] == c && (c->unusedHooks_ & bit)) hooks_[i] &= uint8_t(~bit);
    }
}

void World::runFixedSteps() {
    const double fixed = time_.fixedDeltaTime;
    // Time left over carries to the next frame: with steps of 0.02, a frame of 0.05 runs two and
    // keeps 0.01.
    fixedAccumulator_ += time_.deltaTime;
    int ran = 0;
    const double frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + kTimeSlack >= fixed && time_.timeScale > 0) {
        // A limit of 0 or less means no limit. With a limit of 5, a frame of 0.2 at steps of 0.02
        // runs five and drops the other 0.1.
        if (fixedStepLimit_ > 0 && ran == fixedStepLimit_) {
            fixedAccumulator_ = 0;  // drop the backlog of a slow frame
            break;
        }
        fixedAccumulator_ -= fixed;
        ++ran;
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        // Code that reads deltaTime inside a fixed step gets the step's length; the frame's own
        // value is put back afterwards.
        time_.deltaTime = fixed;
        runHook(Component::kPhysicsTickHook, [](Component& c) { c.physicsTick(); });
        for (System* s : systemSnapshot()) s->fixedStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::runBegins() {
    // Repeats because a begin() may wake further components, which then begin in this same call.
    while (!toBegin_.empty()) {
        auto batch = std::move(toBegin_);
        toBegin_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // A component that is off now is dropped from the queue without loss: sleep() cleared
            // its notice, so wake() queues it again when it comes back.
            if (!c || c->begun_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
            c->begun_ = true;
            c->begin();
        }
    }
}

void World::step(double dt) {
    makeCurrent();
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // Only deltaTime and time follow timeScale; at 0 they stand still while the unscaled pair
    // moves on.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    {
        // A guard object, so the flag falls even when a hook throws.
        struct InFrame {
            bool& flag;
            explicit InFrame(bool& f) : flag(f) { flag = true; }
            ~InFrame() { flag = false; }
        } inFrame(inFrame_);

        for (System* s : systemSnapshot()) s->frameStart();
        runFixedSteps();

        // Begins come after the fixed steps and before the ticks, so a new component can have its
        // first tick in the frame it begins, but no physicsTick before that.
        runBegins();
        runHook(Component::kTickHook, [](Component& c) { c.tick(); });

        // Objects whose delay has run out are only queued here; they go in flushDestroys() below,
        // after lateTick and the end-of-frame tasks.
        runDelayedDestroys();
        scheduler_.runDue();

        runHook(Component::kLateTickHook, [](Component& c) { c.lateTick(); });

        scheduler_.runEndOfFrame();
        flushDestroys();
    }
    for (System* s : systemSnapshot()) s->frameEnd();
    // Takes what the systems destroyed in frameEnd(), so that it does not linger into the next
    // frame.
    flushDestroys();
    // Last of all, when no hook loop of this frame is still using indices into the list.
    compact();
}

}  // namespace engine
