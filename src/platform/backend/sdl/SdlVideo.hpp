#pragma once

#include <string>

namespace engine {

// SDL's video and events for the length of a run. Going, it also lets go of what SDL holds
// beyond its subsystems (its D-Bus connection).
class SdlVideo {
  public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ok() const { return problem_.empty(); }
    // SDL's reason when it could not start.
    const std::string& problem() const { return problem_; }

  private:
    std::string problem_;
};

}  // namespace engine
