#pragma once

#include "platform/audio/AudioBackend.hpp"

namespace engine {

// Web Audio: each frame's mixed samples become a buffer scheduled right after the last one.
// Browsers start audio only after a gesture (the end of a tap, a click, a key), so until then
// (or where Web Audio is missing) the samples are dropped and the game plays on silently.
class WebAudioBackend : public AudioBackend {
  public:
    WebAudioBackend();
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    int sampleRate() const override { return rate_; }
    void queue(const float* samples, size_t frames) override;

  private:
    int rate_ = 0;
};

}  // namespace engine
