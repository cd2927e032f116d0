#include "platform/backend/gl/GlRenderBackend.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/backend/gl/FontAtlas.hpp"
#include "platform/backend/gl/FrameQuads.hpp"
#include "platform/backend/gl/SpriteTextures.hpp"
#include "platform/backend/gl/TextureAtlas.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/UIEvents.hpp"

namespace engine {

namespace {

constexpr GLuint kPosition = 0, kUv = 1, kColor = 2, kUnit = 3;
// Behind the game: the colour of the page around the browser's canvas.
constexpr Color kBackground{0.114f, 0.137f, 0.188f, 1};

const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
attribute vec4 aUnit;
varying vec2 vUv;
varying vec4 vColor;
varying float vUnit;
void main() {
    vUv = aUv;
    vColor = aColor;
    vUnit = aUnit.x * 255.0;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// GLSL ES 1.00 indexes samplers only by constants: the unit is picked by comparisons, each
// halfway between two units so that interpolation cannot land on the wrong one.
std::string fragmentShader(int units) {
    std::string s;
    for (int i = 0; i < units; ++i) s += "uniform sampler2D uTexture" + std::to_string(i) + ";\n";
    s += "varying vec2 vUv;\nvarying vec4 vColor;\nvarying float vUnit;\nvoid main() {\n";
    s += "    vec4 texel;\n";
    for (int i = 0; i + 1 < units; ++i)
        s += std::string(i == 0 ? "    if" : "    else if") + " (vUnit < " + std::to_string(i) +
             ".5) texel = texture2D(uTexture" + std::to_string(i) + ", vUv);\n";
    s += std::string(units > 1 ? "    else " : "    ") + "texel = texture2D(uTexture" +
         std::to_string(units - 1) + ", vUv);\n";
    s += "    gl_FragColor = texel * vColor;\n}\n";
    return s;
}

GLuint compile(const GlApi& gl, GLenum type, const char* body) {
    // GLSL ES 1.00 wants a float precision in fragment shaders; GLSL 1.20 knows no precision.
    const char* header = gl.desktop                   ? "#version 120\n"
                         : type == GL_FRAGMENT_SHADER ? "#version 100\nprecision mediump float;\n"
                                                      : "#version 100\n";
    // GL joins the two strings; the header goes first because a #version line must precede the
    // shader's other code.
    const char* parts[] = {header, body};
    const GLuint shader = gl.glCreateShader(type);
    gl.glShaderSource(shader, 2, parts, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed shader is deleted before the throw, since no caller would ever get its name.
    if (!ok) {
        char log[1024] = {};
        gl.glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl.glDeleteShader(shader);
        throw std::runtime_error(std::string("the sprite shader does not compile: ") + log);
    }
    return shader;
}

GLuint link(const GlApi& gl, int units) {
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragmentShader(units).c_str());
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vs);
    gl.glAttachShader(program, fs);
    gl.glBindAttribLocation(program, kPosition, "aPosition");
    gl.glBindAttribLocation(program, kUv, "aUv");
    gl.glBindAttribLocation(program, kColor, "aColor");
    gl.glBindAttribLocation(program, kUnit, "aUnit");
    gl.glLinkProgram(program);
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint ok = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.glGetProgramInfoLog(program, sizeof log, nullptr, log);
        gl.glDeleteProgram(program);
        throw std::runtime_error(std::string("the sprite shader does not link: ") + log);
    }
    return program;
}

}  // namespace

struct GlRenderBackend::State {
    TextureAtlas atlas;
    SpriteTextures sprites;
    FontAtlas font;
    FrameQuads quads;
    std::vector<GLuint> programs;  // by textures a call, less one; linked when first needed
    GLuint vertices = 0, indices = 0;
    // Index i holds the texture of atlas page i, which is how a run's texture number finds its GL
    // name.
    std::vector<GLuint> textures;  // one per atlas page

    explicit State(const Options& o)
        : sprites(atlas, o.contentDir, o.report), quads(atlas, sprites, font) {}
};

GlRenderBackend::GlRenderBackend(const GlApi& gl, World& world, Options options)
    : gl_(gl), world_(world), state_(std::make_unique<State>(options)) {
    if (!options.fontFile.empty()) {
        std::string error;
        if (!state_->font.load(options.fontFile, state_->atlas, error) && options.report)
            options.report("render: " + error + "; labels are drawn as boxes");
    }
    // As many textures a draw call as the GPU samples at once, up to the batcher's limit (GL ES 2
    // and WebGL 1 promise 8).
    GLint units = 1;
    gl_.glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    units_ =
        std::clamp(std::min(static_cast<int>(units), options.textureUnits), 1, QuadRun::kMaxUnits);
    state_->quads.setTextureUnits(units_);
    state_->programs.assign(static_cast<size_t>(units_), 0);
    program(1);  // a shader that does not build fails here, not in the first frame
    gl_.glGenBuffers(1, &state_->vertices);
    gl_.glGenBuffers(1, &state_->indices);
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state_->indices);
    const std::vector<uint16_t> indices = QuadBatch::indices();
    gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
    gl_.glBindBuffer(GL_ARRAY_BUFFER, state_->vertices);
    for (GLuint a : {kPosition, kUv, kColor, kUnit}) gl_.glEnableVertexAttribArray(a);
    gl_.glEnable(GL_BLEND);
    // Every texture and vertex colour is premultiplied (QuadBatch, SpriteTextures).
    gl_.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.glActiveTexture(GL_TEXTURE0);
}

GlRenderBackend::~GlRenderBackend() {
    for (GLuint t : state_->textures)
        if (t) gl_.glDeleteTextures(1, &t);
    gl_.glDeleteBuffers(1, &state_->vertices);
    gl_.glDeleteBuffers(1, &state_->indices);
    for (GLuint p : state_->programs)
        if (p) gl_.glDeleteProgram(p);
}

GLuint GlRenderBackend::program(int textures) {
    GLuint& p = state_->programs[static_cast<size_t>(textures - 1)];
    if (p) return p;
    p = link(gl_, textures);
    gl_.glUseProgram(p);
    for (int i = 0; i < textures; ++i)
        gl_.glUniform1i(gl_.glGetUniformLocation(p, ("uTexture" + std::to_string(i)).c_str()), i);
    return p;
}

void GlRenderBackend::setDrawableSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    box_ = Letterbox::fit({static_cast<float>(width_), static_cast<float>(height_)});
    // 1x art is drawn for a 1080-pixel-tall view; well above that the 2x pages stay sharp.
    const int scale = box_.area.h > kTwoXAbove ? 2 : 1;
    state_->sprites.setScale(scale);
    state_->sprites.setBudget(kTextureBudget * static_cast<size_t>(scale * scale));
}

// New pages go up whole, pictures added to a page already up go up alone; that happens while
// new sprites first appear, not in steady play.
void GlRenderBackend::upload() {
    TextureAtlas& atlas = state_->atlas;
    std::vector<GLuint>& textures = state_->textures;
    textures.resize(atlas.pageCount(), 0);
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < atlas.pageCount(); ++i) {
        TextureAtlas::Page& page = atlas.page(i);
        if (page.free) {  // let go: so is its texture, before new ones go up
            dropTexture(static_cast<int>(i));
            continue;
        }
        if (!page.changed()) continue;
        if (!textures[i]) {
            gl_.glGenTextures(1, &textures[i]);
            gl_.glBindTexture(GL_TEXTURE_2D, textures[i]);
            gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        gl_.glBindTexture(GL_TEXTURE_2D, textures[i]);
        if (!page.uploaded)
            gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page.width, page.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, page.rgba.data());
        for (const TextureAtlas::Patch& p : page.patches)
            gl_.glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.w, p.h, GL_RGBA, GL_UNSIGNED_BYTE,
                                p.rgba.data());
        // The GPU's copy will do: on a phone the CPU's would be tens of megabytes more.
        page.markUploaded();
    }
}

void GlRenderBackend::dropTexture(int page) {
    auto& textures = state_->textures;
    const auto i = static_cast<size_t>(page);
    if (i >= textures.size() || !textures[i]) return;
    gl_.glDeleteTextures(1, &textures[i]);
    textures[i] = 0;
}

void GlRenderBackend::submit() {
    const QuadBatch& batch = state_->quads.batch();
    const auto& vertices = batch.vertices();
    gl_.glBindBuffer(GL_ARRAY_BUFFER, state_->vertices);
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state_->indices);
    gl_.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)),
                     vertices.data(), GL_STREAM_DRAW);
    for (const QuadRun& run : batch.runs()) {
        // Indices count from the run's first vertex: point the attributes there.
        const size_t base = run.first * 4 * sizeof(GlVertex);
        auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        constexpr auto stride = static_cast<GLsizei>(sizeof(GlVertex));
        gl_.glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(GlVertex, x)));
        gl_.glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlVertex, u)));
        gl_.glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  at(offsetof(GlVertex, r)));
        // Four normalised bytes, as the colour: a vertex format every GPU (and ANGLE's
        // software Vulkan) reads as it is, where one byte would be converted at each draw.
        gl_.glVertexAttribPointer(kUnit, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  at(offsetof(GlVertex, unit)));
        gl_.glUseProgram(program(run.units));
        for (int i = 0; i < run.units; ++i) {
            gl_.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
            gl_.glBindTexture(
                GL_TEXTURE_2D,
                state_->textures[static_cast<size_t>(run.textures[static_cast<size_t>(i)])]);
        }
        gl_.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_SHORT,
                           nullptr);
        ++drawCalls_;
    }
}

void GlRenderBackend::draw(const std::vector<DrawItem>& items, const Camera* camera) {
    drawCalls_ = 0;
    if (width_ <= 0 || height_ <= 0) return;
    if (world_.activeScene() != scene_) {
        scene_ = world_.activeScene();
        state_->atlas.newScene();
    }
    state_->quads.build(items, camera, world_.findSystem<UIEvents>());
    upload();

    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glViewport(0, 0, width_, height_);
    gl_.glClearColor(0, 0, 0, 1);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom.
    const auto x = static_cast<GLint>(std::lround(box_.area.x));
    const auto w = static_cast<GLsizei>(std::lround(box_.area.w));
    const auto h = static_cast<GLsizei>(std::lround(box_.area.h));
    const auto y = static_cast<GLint>(height_ - std::lround(box_.area.y) - h);
    gl_.glViewport(x, y, w, h);
    gl_.glScissor(x, y, w, h);
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    gl_.glClear(GL_COLOR_BUFFER_BIT);
    submit();
}

// Reads the current framebuffer as RGBA, bars included, and returns it top row first. An empty
// drawable gives an empty vector, with the sizes still set.
std::vector<uint8_t> GlRenderBackend::readPixels(int& width, int& height) const {
    width = width_;
    height = height_;
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(height_));
    if (flipped.empty()) return flipped;
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    std::vector<uint8_t> out(flipped.size());
    // GL delivers the bottom row first, so row 0 goes to the last place in the output.
    for (int y = 0; y < height_; ++y)
        std::copy_n(
            flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
            out.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height_ - 1 - y)));
    return out;
}

}  // namespace engine
