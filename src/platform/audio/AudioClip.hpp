#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/Asset.hpp"

namespace engine {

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
    AudioClip(std::string name, float length, int sampleRate, Renderer render)
        : Asset(std::move(name)),
          length_(length),
          sampleRate_(sampleRate),
          render_(std::move(render)) {}

    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const {
        if (!ready())
            std::call_once(made_, [this] {
                samples_ = render_();
                render_ = nullptr;
                ready_.store(true, std::memory_order_release);
            });
        return samples_;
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
    float length_;
    int sampleRate_;
    mutable std::vector<float> samples_;
    mutable Renderer render_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
    mutable std::atomic<bool> preparing_{false};
};

}  // namespace engine
