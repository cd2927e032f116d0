#pragma once

#include <vector>

#include "platform/render/RenderBackend.hpp"

namespace engine {

// Draws nothing. When recording, keeps the last frame's list so tests can read what would
// have been drawn; the Renderer's own default does not record, so headless runs pay nothing.
class NullRenderBackend : public RenderBackend {
  public:
    explicit NullRenderBackend(bool record = true) : record_(record) {}

    bool wantsFrame() const override { return record_; }
    void draw(const std::vector<DrawItem>& items, const Camera* camera) override;

    const std::vector<DrawItem>& lastFrame() const { return last_; }
    const Camera* lastCamera() const { return camera_; }
    int framesDrawn() const { return frames_; }

  private:
    bool record_;
    std::vector<DrawItem> last_;
    const Camera* camera_ = nullptr;
    int frames_ = 0;
};

}  // namespace engine
