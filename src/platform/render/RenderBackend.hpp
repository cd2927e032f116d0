#pragma once

#include <vector>

#include "platform/render/DrawItem.hpp"

namespace engine {

class Camera;

// Where a frame's sprites go: the GL batcher in the app, the null backend in tests.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // False: the Renderer skips building the list (a headless run draws nothing).
    virtual bool wantsFrame() const { return true; }
    // False leaves DrawItem::path empty: building paths costs a string per sprite per frame.
    virtual bool wantsPaths() const { return true; }
    // Items come back to front. camera is null when the scene has no active camera.
    virtual void draw(const std::vector<DrawItem>& items, const Camera* camera) = 0;
};

}  // namespace engine
