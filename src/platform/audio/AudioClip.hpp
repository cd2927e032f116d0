#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/Asset.hpp"

namespace engine {

// A sound: mono float samples at a sample rate, and how long it plays. A clip may carry no
// samples at all (tests, headless runs): it still plays for its length, silently. A clip made
// with a renderer (a song) makes its samples the first time they are asked for, so content
// loads quickly and only the music that plays costs the time to render it.
class AudioClip : public Asset {
  public:
    using Renderer = std::function<std::vector<float>()>;

    AudioClip(std::string name, float length, int sampleRate = 44100,
              std::vector<float> samples = {})
        : Asset(std::move(name)),
          length_(length),
          sampleRate_(sampleRate),
          samples_(std::move(samples)) {}
    AudioClip(std::string name, float length, int sampleRate, Renderer render)
        : Asset(std::move(name)),
          length_(length),
          sampleRate_(sampleRate),
          render_(std::move(render)) {}

    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const {
        if (render_) {
            samples_ = render_();
            render_ = nullptr;
        }
        return samples_;
    }
    // Samples the clip holds or will hold once rendered: what it costs of the audio budget.
    size_t frames() const {
        return render_ ? static_cast<size_t>(double(length_) * sampleRate_ + 0.5) : samples_.size();
    }

  private:
    float length_;
    int sampleRate_;
    mutable std::vector<float> samples_;
    mutable Renderer render_;
};

}  // namespace engine
