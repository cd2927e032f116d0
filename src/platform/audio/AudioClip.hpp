#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/content/Asset.hpp"

namespace engine {

// A sound: mono float samples at a sample rate, and how long it plays. A clip may carry no
// samples at all (tests, headless runs): it still plays for its length, silently.
class AudioClip : public Asset {
  public:
    AudioClip(std::string name, float length, int sampleRate = 44100,
              std::vector<float> samples = {})
        : Asset(std::move(name)),
          length_(length),
          sampleRate_(sampleRate),
          samples_(std::move(samples)) {}

    float length() const { return length_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

  private:
    float length_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace engine
