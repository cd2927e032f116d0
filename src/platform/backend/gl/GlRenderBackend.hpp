#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gl/GlApi.hpp"
#include "platform/backend/gl/Letterbox.hpp"
#include "platform/backend/gl/QuadBatch.hpp"
#include "platform/render/RenderBackend.hpp"

namespace engine {

class World;

// Draws each frame with GL ES 2 / WebGL 1: the sprites, then the UI, as quads from one texture
// atlas in a few draw calls, into the 16:9 part of the drawable with black bars around it.
// Needs its context current from construction to destruction.
class GlRenderBackend : public RenderBackend {
  public:
    // Height of the 16:9 area in pixels above which packed art draws from its 2x pages.
    static constexpr float kTwoXAbove = 1350;
    // Texture bytes kept at 1x (four times that at 2x): past it, pages the frame does not draw
    // from go before new ones come (SpriteTextures::setBudget). A scene's own pages fit in it.
    static constexpr size_t kTextureBudget = size_t{96} << 20;

    struct Options {
        std::string contentDir;  // sprite images are read relative to it
        std::string fontFile;    // labels are drawn as faint boxes without one
        std::function<void(const std::string&)> report;  // images or a font that cannot be read
        // At most this many textures a draw call (the GPU's and the batcher's limits apply
        // too); 1 draws a page a call. On Mesa's software GL a call samples every one of its
        // textures at each pixel: a crowded battle drew in 1.1 to 1.2 times the time of one a
        // call with 2, in 2.3 to 3.5 times with 8 (docs/performance.md), so 2 by default.
        int textureUnits = 2;
    };

    // Throws std::runtime_error when the shaders do not build.
    GlRenderBackend(const GlApi& gl, World& world, Options options);
    ~GlRenderBackend() override;

    bool wantsPaths() const override { return false; }
    void draw(const std::vector<DrawItem>& items, const Camera* camera) override;

    // The drawable's size in pixels; call when the window changes.
    void setDrawableSize(int width, int height);
    const Letterbox& letterbox() const { return box_; }
    // Draw calls of the last frame.
    int drawCalls() const { return drawCalls_; }
    // Textures one draw call samples from.
    int textureUnits() const { return units_; }
    // Waits until the GPU has drawn everything asked of it.
    void finish() const { gl_.glFinish(); }
    // The drawable as it is now, top row first (RGBA); width and height are filled in.
    std::vector<uint8_t> readPixels(int& width, int& height) const;

  private:
    struct State;
    void upload();
    void submit();
    // The texture of a page the atlas let go.
    void dropTexture(int page);
    // The shader for calls of that many textures.
    GLuint program(int textures);

    GlApi gl_;
    World& world_;
    std::unique_ptr<State> state_;
    int width_ = 0, height_ = 0;
    Letterbox box_;
    int drawCalls_ = 0;
    int units_ = 1;
    int scene_ = -1;  // the world's scene at the last draw: a change lets old pages go sooner
};

}  // namespace engine
