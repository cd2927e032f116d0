#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/render/DrawItem.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/scene/System.hpp"

namespace engine {

class World;

// Draws the world at the end of every frame, after destructions took effect, through the
// backend. Starts with a null backend that does not record; the app swaps in GL.
class Renderer : public System {
  public:
    // Before the scene manager's frameEnd: the frame draws the scene that ran it, and a scene
    // loaded at its end is drawn from the next frame on, once begun.
    static constexpr int kOrder = 1000;

    explicit Renderer(World& world);
    ~Renderer() override;

    int order() const override { return kOrder; }
    void frameEnd() override;

    // Every active and enabled SpriteRenderer with a sprite, back to front; equal keys keep
    // scene order, so of two the later in the tree is drawn on top.
    std::vector<DrawItem> drawList(bool withPaths = true) const;

    RenderBackend& backend() const { return *backend_; }
    void setBackend(std::unique_ptr<RenderBackend> backend);
    template <class B, class... Args>
    B& setBackend(Args&&... args) {
        auto b = std::make_unique<B>(std::forward<Args>(args)...);
        B& ref = *b;
        setBackend(std::move(b));
        return ref;
    }

    // The screen size in pixels, given to every camera now and to cameras created later.
    void setViewport(Vec2 pixels);
    std::optional<Vec2> viewport() const { return viewport_; }

  private:
    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    std::optional<Vec2> viewport_;
};

}  // namespace engine
