/*
 * Wraps a plain render function as a ClipMaker, so a clip built from one renders on first request
 * through the same step and take calls as a sliced maker.
 */
#include "platform/audio/AudioClip.hpp"

namespace engine {

namespace {

// A renderer is one slice: the whole clip at once.
class WholeMaker : public ClipMaker {
  public:
    explicit WholeMaker(AudioClip::Renderer render) : render_(std::move(render)) {}
    // The deadline is ignored, so even a short makeSome call blocks for the whole render.
    bool step(Clock::time_point) override {
        samples_ = render_();
        return true;
    }
    // Empties the buffer, so it serves one call, after step.
    std::vector<float> take() override { return std::move(samples_); }

  private:
    AudioClip::Renderer render_;
    std::vector<float> samples_;
};

}  // namespace

AudioClip::AudioClip(std::string name, float length, int sampleRate, Renderer render)
    : Asset(std::move(name)),
      length_(length),
      sampleRate_(sampleRate),
      maker_(std::make_unique<WholeMaker>(std::move(render))) {}

}  // namespace engine
