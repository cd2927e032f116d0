/*
 * Keeps a copy of the latest draw list and counts draws.
 */
#include "platform/render/NullRenderBackend.hpp"

namespace engine {

void NullRenderBackend::draw(const std::vector<DrawItem>& items, const Camera* camera) {
    last_ = items;
    camera_ = camera;
    ++frames_;
}

}  // namespace engine
