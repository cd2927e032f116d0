#pragma once

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {

class AudioClip;

// Makes the samples of clips on a thread of its own, the shortest first (the effects a press
// plays are ready within a few frames, the songs after them), so that no frame
// stops for them: a song takes about a quarter of a second to make, and the first play of one
// would otherwise hold up the frame that starts it. The mixer plays a clip silent until its
// samples are ready. The clips must outlive the preparer, which finishes the clip in hand and
// stops when destroyed, leaving the clips it did not make to be made when first played.
// Where there is no second thread (the browser), a stepping preparer makes them instead a
// slice at a time in the caller's own frames, through `step`.
class ClipPreparer {
  public:
    enum class Run { OwnThread, Stepping };
    explicit ClipPreparer(std::vector<const AudioClip*> clips, Run run = Run::OwnThread);
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // Waits until every clip is made (tests, and a program that wants all of them now).
    void finish();
    // Stepping: makes clips until `until`, at least one slice; true once all are made.
    bool step(std::chrono::steady_clock::time_point until);

  private:
    std::vector<const AudioClip*> clips_;
    size_t next_ = 0;  // the clip in hand when stepping
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace engine
