#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/AudioBackend.hpp"

namespace engine {

// The default sound device through SDL's queue: the mixer pushes each frame's samples and SDL
// plays them. Without an audio driver or a device it stays silent (sampleRate() 0) and says
// why in problem(); the game runs the same.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int sampleRate() const override { return rate_; }
    void queue(const float* samples, size_t frames) override;

    const std::string& problem() const { return problem_; }

  private:
    void cushion();

    uint32_t device_ = 0;
    int rate_ = 0;
    bool subsystem_ = false;
    std::string problem_;
};

}  // namespace engine
