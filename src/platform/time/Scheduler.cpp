#include "platform/time/Scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/Component.hpp"

namespace engine {

enum class TaskPlace { Nowhere, Timeline, EndOfFrame };

// One routine or call. Linked into its owner's list (oldest first) until cancelled or done, so
// that the owner's tasks are found without a search; and into the list of all tasks until
// freed.
struct ScheduledTask {
    Component* owner = nullptr;
    Routine::Handle routine;
    std::function<void()> call;
    std::string name;
    double period = -1;
    double due = 0;
    uint64_t readyFrame = 0;  // frame waits run only on a later frame
    TaskPlace where = TaskPlace::Nowhere;
    std::multimap<std::pair<double, uint64_t>, ScheduledTask*>::iterator slot;
    bool running = false;
    bool cancelled = false;
    bool linked = false;  // in the owner's list
    ScheduledTask *prevOfOwner = nullptr, *nextOfOwner = nullptr;
    ScheduledTask *prevOfAll = nullptr, *nextOfAll = nullptr;
};

namespace {

// A length read from a float field (0.1f is 0.1000000015 s) stands for its shortest decimal:
// taken as it is, a wait of a whole number of frames would land a frame late, past the slack.
// A length that no float holds exactly came from double arithmetic and is kept.
double intendedSeconds(double seconds) {
    const auto single = static_cast<float>(seconds);
    if (!std::isfinite(seconds) || static_cast<double>(single) != seconds) return seconds;
    // The fewest digits that read back as the same float (what std::to_chars gives, which the
    // browser's C++ library lacks for floating point); nine always do.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(single));
        if (std::strtof(text, nullptr) == single) break;
    }
    return std::strtod(text, nullptr);
}

}  // namespace

Scheduler::~Scheduler() {
    for (Task* t = all_; t;) {
        Task* next = t->nextOfAll;
        if (t->routine) t->routine.destroy();
        delete t;
        t = next;
    }
}

void Scheduler::link(Task* t) {
    Component& owner = *t->owner;
    t->prevOfOwner = owner.lastTask_;
    t->nextOfOwner = nullptr;
    if (owner.lastTask_)
        owner.lastTask_->nextOfOwner = t;
    else
        owner.firstTask_ = t;
    owner.lastTask_ = t;
    t->linked = true;
    t->nextOfAll = all_;
    if (all_) all_->prevOfAll = t;
    all_ = t;
    ++count_;
}

// Done at cancellation already: the owner may be gone before a running task is freed.
void Scheduler::unlinkFromOwner(Task* t) {
    if (!t->linked) return;
    Component& owner = *t->owner;
    (t->prevOfOwner ? t->prevOfOwner->nextOfOwner : owner.firstTask_) = t->nextOfOwner;
    (t->nextOfOwner ? t->nextOfOwner->prevOfOwner : owner.lastTask_) = t->prevOfOwner;
    t->prevOfOwner = t->nextOfOwner = nullptr;
    t->linked = false;
}

void Scheduler::start(Component& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    auto* t = new Task;
    t->owner = &owner;
    t->routine = h;
    link(t);
    resume(t);
}

void Scheduler::schedule(Component& owner, std::function<void()> call, std::string name,
                         double delay, double period) {
    auto* t = new Task;
    t->owner = &owner;
    t->call = std::move(call);
    t->name = std::move(name);
    t->period = period > 0 ? intendedSeconds(period) : period;
    link(t);
    placeAfter(t, delay);
}

void Scheduler::place(Task* t, double due, uint64_t readyFrame) {
    t->due = due;
    t->readyFrame = readyFrame;
    t->where = TaskPlace::Timeline;
    t->slot = timeline_.emplace(std::pair{due, seq_++}, t);
}

void Scheduler::placeAfter(Task* t, double delay) {
    if (delay <= 0)
        place(t, time_.time, time_.frameCount + 1);
    else
        place(t, time_.time + intendedSeconds(delay), 0);
}

void Scheduler::suspendCurrent(WaitKind kind, double seconds) {
    Task* t = current_;
    if (!t) return;
    switch (kind) {
        case WaitKind::Seconds:
            placeAfter(t, seconds);
            break;
        case WaitKind::NextFrame:
            placeAfter(t, 0);
            break;
        case WaitKind::EndOfFrame:
            t->where = TaskPlace::EndOfFrame;
            endOfFrame_.push_back(t);
            break;
    }
}

void Scheduler::resume(Task* t) {
    Task* outer = current_;
    current_ = t;
    t->running = true;
    t->routine.resume();
    t->running = false;
    current_ = outer;
    if (t->routine.done() || t->cancelled) finish(t);
}

void Scheduler::run(Task* t) {
    if (t->routine) {
        resume(t);
        return;
    }
    t->running = true;
    t->call();
    t->running = false;
    if (t->cancelled || t->period < 0) {
        finish(t);
        return;
    }
    // Deadline based, so a late frame does not make the calls drift.
    if (t->period == 0)
        placeAfter(t, 0);
    else
        place(t, t->due + t->period, 0);
}

void Scheduler::runDue() {
    std::vector<Task*> batch;
    for (auto it = timeline_.begin();
         it != timeline_.end() && it->first.first <= time_.time + kTimeSlack;) {
        Task* t = it->second;
        if (t->readyFrame > time_.frameCount) {
            ++it;
            continue;
        }
        it = timeline_.erase(it);
        t->where = TaskPlace::Nowhere;
        batch.push_back(t);
    }
    for (Task* t : batch) {
        if (t->cancelled)
            finish(t);
        else
            run(t);
    }
}

void Scheduler::runEndOfFrame() {
    std::vector<Task*> batch;
    batch.swap(endOfFrame_);
    for (Task* t : batch) t->where = TaskPlace::Nowhere;
    for (Task* t : batch) {
        if (t->cancelled)
            finish(t);
        else
            resume(t);
    }
}

void Scheduler::cancel(Task* t) {
    if (t->cancelled) return;
    t->cancelled = true;
    unlinkFromOwner(t);
    if (t->running) return;  // freed when it returns or suspends
    if (t->where != TaskPlace::Nowhere) finish(t);
    // In a batch being run: freed when reached.
}

void Scheduler::finish(Task* t) {
    if (t->where == TaskPlace::Timeline) timeline_.erase(t->slot);
    if (t->where == TaskPlace::EndOfFrame) std::erase(endOfFrame_, t);
    unlinkFromOwner(t);
    (t->prevOfAll ? t->prevOfAll->nextOfAll : all_) = t->nextOfAll;
    if (t->nextOfAll) t->nextOfAll->prevOfAll = t->prevOfAll;
    --count_;
    if (t->routine) t->routine.destroy();
    delete t;
}

void Scheduler::stopRoutines(Component& owner) {
    std::vector<Task*> hits;
    for (Task* t = owner.firstTask_; t; t = t->nextOfOwner)
        if (t->routine) hits.push_back(t);
    for (Task* t : hits) cancel(t);
}

void Scheduler::cancelCalls(Component& owner, std::string_view name) {
    std::vector<Task*> hits;
    for (Task* t = owner.firstTask_; t; t = t->nextOfOwner)
        if (!t->routine && (name.empty() || t->name == name)) hits.push_back(t);
    for (Task* t : hits) cancel(t);
}

bool Scheduler::hasCall(const Component& owner, std::string_view name) const {
    for (const Task* t = owner.firstTask_; t; t = t->nextOfOwner)
        if (!t->routine && !t->cancelled && (name.empty() || t->name == name)) return true;
    return false;
}

void Scheduler::forget(Component& owner) {
    stopRoutines(owner);
    cancelCalls(owner);
}

void Scheduler::orphan(Component& owner) {
    for (Task* t = owner.firstTask_; t;) {
        Task* next = t->nextOfOwner;
        t->prevOfOwner = t->nextOfOwner = nullptr;
        t->linked = false;
        t = next;
    }
    owner.firstTask_ = owner.lastTask_ = nullptr;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->suspendCurrent(kind, seconds);
}

}  // namespace engine
