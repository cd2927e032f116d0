#include "platform/time/Scheduler.hpp"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (auto& [owner, t] : tasks_) {
        if (t->routine) t->routine.destroy();
        delete t;
    }
}

void Scheduler::start(Component& owner, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    h.promise().scheduler = this;
    h.promise().owner = &owner;
    auto* t = new Task;
    t->owner = &owner;
    t->routine = h;
    tasks_.emplace(&owner, t);
    resume(t);
}

void Scheduler::schedule(Component& owner, std::function<void()> call, std::string name,
                         double delay, double period) {
    auto* t = new Task;
    t->owner = &owner;
    t->call = std::move(call);
    t->name = std::move(name);
    t->period = period;
    tasks_.emplace(&owner, t);
    placeAfter(t, delay);
}

void Scheduler::place(Task* t, double due, uint64_t readyFrame) {
    t->due = due;
    t->readyFrame = readyFrame;
    t->where = Where::Timeline;
    t->slot = timeline_.emplace(Key{due, seq_++}, t);
}

void Scheduler::placeAfter(Task* t, double delay) {
    if (delay <= 0)
        place(t, time_.time, time_.frameCount + 1);
    else
        place(t, time_.time + delay, 0);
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
            t->where = Where::EndOfFrame;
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
        t->where = Where::Nowhere;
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
    for (Task* t : batch) t->where = Where::Nowhere;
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
    if (t->running) return;  // freed when it returns or suspends
    if (t->where != Where::Nowhere) finish(t);
    // In a batch being run: freed when reached.
}

void Scheduler::finish(Task* t) {
    if (t->where == Where::Timeline) timeline_.erase(t->slot);
    if (t->where == Where::EndOfFrame) std::erase(endOfFrame_, t);
    auto [lo, hi] = tasks_.equal_range(t->owner);
    for (auto it = lo; it != hi; ++it)
        if (it->second == t) {
            tasks_.erase(it);
            break;
        }
    if (t->routine) t->routine.destroy();
    delete t;
}

void Scheduler::stopRoutines(Component& owner) {
    std::vector<Task*> hits;
    auto [lo, hi] = tasks_.equal_range(&owner);
    for (auto it = lo; it != hi; ++it)
        if (it->second->routine) hits.push_back(it->second);
    for (Task* t : hits) cancel(t);
}

void Scheduler::cancelCalls(Component& owner, std::string_view name) {
    std::vector<Task*> hits;
    auto [lo, hi] = tasks_.equal_range(&owner);
    for (auto it = lo; it != hi; ++it) {
        Task* t = it->second;
        if (!t->routine && (name.empty() || t->name == name)) hits.push_back(t);
    }
    for (Task* t : hits) cancel(t);
}

bool Scheduler::hasCall(const Component& owner, std::string_view name) const {
    auto [lo, hi] = tasks_.equal_range(&owner);
    return std::any_of(lo, hi, [&](const auto& e) {
        const Task* t = e.second;
        return !t->routine && !t->cancelled && (name.empty() || t->name == name);
    });
}

void Scheduler::forget(Component& owner) {
    stopRoutines(owner);
    cancelCalls(owner);
}

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->suspendCurrent(kind, seconds);
}

}  // namespace engine
