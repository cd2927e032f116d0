/*
 * Makes clip samples ahead of their first play, either on a worker thread or in slices through
 * step, both going through one list sorted by length.
 */
#include "platform/audio/ClipPreparer.hpp"

#include <algorithm>

#include "platform/audio/AudioClip.hpp"

namespace engine {

ClipPreparer::ClipPreparer(std::vector<const AudioClip*> clips, Run run)
    : clips_(std::move(clips)) {
    std::stable_sort(clips_.begin(), clips_.end(), [](const AudioClip* a, const AudioClip* b) {
        return a->frames() < b->frames();
    });
    // Set before the worker starts, so the mixer skips unready clips instead of asking for their
    // samples.
    for (const AudioClip* c : clips_) c->setPreparing(true);
    if (run == Run::Stepping) return;
    worker_ = std::thread([this] {
        for (const AudioClip* c : clips_) {
            if (stop_.load(std::memory_order_acquire)) return;
            c->samples();
        }
    });
}

ClipPreparer::~ClipPreparer() {
    stop_.store(true, std::memory_order_release);
    if (worker_.joinable()) worker_.join();
    // Cleared only after the join, when no thread is making clips any more.
    for (const AudioClip* c : clips_) c->setPreparing(false);
}

void ClipPreparer::finish() {
    if (worker_.joinable()) worker_.join();
    while (!step(std::chrono::steady_clock::time_point::max())) {
    }
}

bool ClipPreparer::step(std::chrono::steady_clock::time_point until) {
    if (worker_.joinable()) return false;  // the thread has them
    for (bool first = true; next_ < clips_.size(); first = false) {
        // The first slice ignores the deadline, so even a late caller makes progress.
        if (!first && std::chrono::steady_clock::now() >= until) return false;
        if (clips_[next_]->makeSome(until)) ++next_;
    }
    return true;
}

}  // namespace engine
