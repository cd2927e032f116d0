#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/Asset.hpp"

namespace engine {

// Makes a clip's samples, at once or a slice at a time.
class ClipMaker {
  public:
    using Clock = std::chrono::steady_clock;
    virtual ~ClipMaker() = default;
    // Works until `until`, at least one slice; true once the samples are made.
    virtual bool step(Clock::time_point until) = 0;
    virtual std::vector<float> take() = 0;
};

// A sound: mono float samples at a sample rate, and how long it plays. A clip may carry no
// samples at all (tests, headless runs): it still plays for its length, silently. A clip made
// with a renderer (every synthesised one) makes its samples the first time they are asked
// for, so content loads quickly and a headless run never pays for sound. A ClipPreparer may
// make them on its own thread instead; asking meanwhile waits for it.
class AudioClip : public Asset {
  public:
    using Renderer = std::function<std::vector<float>()>;

    AudioClip(std::string name, float length, int sampleRate = 44100,
              std::vector<float> samples = {})
        : Asset(std::move(name)),
          length_(length),
          sampleRate_(sampleRate),
          samples_(std::move(samples)),
          ready_(true) {}
    AudioClip(std::string name, float length, int sampleRate, Renderer render);
    AudioClip(std::string name, float length, int sampleRate, std::unique_ptr<ClipMaker> maker)
        : Asset(std::move(name)),
          length_(length),
          sampleRate_(sampleRate),
          maker_(std::move(maker)) {}

    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const {
        if (!ready())
            std::call_once(made_, [this] {
                while (!maker_->step(ClipMaker::Clock::time_point::max())) {
                }
                finish();
            });
        return samples_;
    }
    // Makes some of the samples, until `until`; true once they are all made. For a caller on
    // the only thread that touches the clip (the browser's), never beside `samples()` elsewhere.
    bool makeSome(ClipMaker::Clock::time_point until) const {
        if (ready()) return true;
        if (!maker_->step(until)) return false;
        finish();
        return true;
    }
    // The samples are made: asking for them costs nothing.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // A preparer has them in hand: mixing plays the clip silent until they are ready rather
    // than making them in the middle of a frame.
    bool preparing() const { return preparing_.load(std::memory_order_acquire); }
    void setPreparing(bool on) const { preparing_.store(on, std::memory_order_release); }
    // Samples the clip holds or will hold once rendered: what it costs of the audio budget.
    size_t frames() const {
        return ready() ? samples_.size() : static_cast<size_t>(double(length_) * sampleRate_ + 0.5);
    }

  private:
    void finish() const {
        samples_ = maker_->take();
        maker_.reset();
        ready_.store(true, std::memory_order_release);
    }

    float length_;
    int sampleRate_;
    mutable std::vector<float> samples_;
    mutable std::unique_ptr<ClipMaker> maker_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    mutable std::atomic<bool> preparing_{false};
};

}  // namespace engine
