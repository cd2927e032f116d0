/*
 * Gathers the world's sprites into a sorted list at frame end and passes it to the backend with
 * the main camera. backend_ is never null, because setBackend replaces a null argument with a
 * non-recording backend, so frameEnd can use it unchecked.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>

#include "platform/render/Camera.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace engine {

Renderer::Renderer(World& world)
    : world_(world), backend_(std::make_unique<NullRenderBackend>(false)) {}

Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>(false);
}

void Renderer::setViewport(Vec2 pixels) {
    // Stored as well as applied, because Camera::init reads it for cameras created later.
    viewport_ = pixels;
    for (Camera* c : world_.findAll<Camera>()) c->viewport = pixels;
}

std::vector<DrawItem> Renderer::drawList(bool withPaths) const {
    std::vector<DrawItem> items;
    for (SpriteRenderer* r : world_.findAll<SpriteRenderer>()) {
        if (!r->sprite) continue;
        const Transform& t = r->transform();
        items.push_back({r->sprite, t.position(), t.rotation(), r->drawScale(), r->color,
                         r->sortKey(), withPaths ? r->gameObject().path() : std::string()});
    }
    // The arguments are swapped because the item drawn above must come later: layer 0 sorts before
    // layer 1, and at equal layer and order, depth 5 before depth 2.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return drawnAbove(b.key, a.key); });
    return items;
}

void Renderer::frameEnd() {
    if (!backend_->wantsFrame()) return;
    backend_->draw(drawList(backend_->wantsPaths()), Camera::main(world_));
}

}  // namespace engine
