/*
 * Builds one object for each sprite and each animator state, shows them in a grid a page at a
 * time, and plays audio clips through one speaker. The begin hook fills the item and clip lists
 * from the loaded content; layOut then picks the active items from the page number, places them
 * and rewrites the caption. Page changes and clip playback run layOut again, so grid and caption
 * stay in step, while tick only moves a shared clock on and swaps the frames of active animated
 * items.
 */
#include "platform/debug/Gallery.hpp"

#include <algorithm>

#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/debug/DebugLog.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace engine {

[[maybe_unused]] static const bool kRegistered =
    define<Gallery>("Gallery")
        .field("columns", &Gallery::columns)
        .field("rows", &Gallery::rows)
        .field("cell", &Gallery::cell)
        .field("holdSeconds", &Gallery::holdSeconds)
        .field("page", &Gallery::page)
        .field("caption", &Gallery::caption)
        .field("labels", &Gallery::labels)
        .field("playing", &Gallery::playing)
        .property<int>("pageCount", [](const Gallery& g) { return g.pageCount(); })
        .op("NextPage", &Gallery::NextPage)
        .op("PreviousPage", &Gallery::PreviousPage)
        .op("PlayClip", &Gallery::PlayClip)
        .op("PlayNextClip", &Gallery::PlayNextClip);

namespace {

// The picture takes the upper part of its cell, its name the strip below.
constexpr float kPictureShare = 0.75f, kLabelShare = 0.22f;
// Canvas units a 1080-unit-tall canvas gives one unit of a camera's half height.
constexpr float kCanvasHalfHeight = 540;

// Scaled down to fit the cell, never up: small pieces show at their own size.
float fitScale(const Sprite& s, float cell) {
    const Vec2 size = s.size();
    const float largest = std::max(size.x, size.y);
    // The larger side decides, so proportions are kept: with a limit of 1.05, a 2.1 x 1 sprite
    // gets 0.5 and a 0.5 x 0.5 one stays at 1.
    return largest > cell ? cell / largest : 1.0f;
}

}  // namespace

// Creates the item but does not place it; layOut has to run afterwards. A null first leaves the
// scale and the centring offset at their defaults.
void Gallery::add(const std::string& name, const Sprite* first, const AnimatorGraph::Clip* clip) {
    GameObject& go = world().createObject(name, &transform());
    go.addComponent<SpriteRenderer>().sprite = first;
    Item item{&go, clip, {}, nullptr};
    if (first) {
        const float k = fitScale(*first, cell * kPictureShare);
        go.transform().setLocalScale({k, k, 1});
        const Vec2 size = first->size(), pivot = first->pivot();
        // An object's position is where its pivot goes, so this offset brings the picture's middle
        // to the wanted point. A pivot at the bottom middle (0.5, 0) of a sprite drawn 1 unit high
        // gives -0.5 in y.
        item.centring = {(pivot.x - 0.5f) * size.x * k, (pivot.y - 0.5f) * size.y * k};
    }
    if (RectTransform* root = labels.get()) {
        GameObject& label = world().createObject(name, &root->transform());
        auto& rect = label.addComponent<RectTransform>();
        auto& text = label.addComponent<Text>();
        text.text = name;
        text.alignment = TextAnchor::MiddleCenter;
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 10;
        text.resizeTextMaxSize = 16;
        text.color = {0.85f, 0.85f, 0.8f, 1};
        text.raycastTarget = false;
        // A starting size, 140 x 20 for a cell of 1.4; placeLabel replaces it when there is a main
        // camera.
        rect.sizeDelta = {cell * kCanvasHalfHeight / 5.4f, 20};
        item.label = &label;
    }
    items_.push_back(item);
}

// Under its cell, where the camera shows it on the canvas.
void Gallery::placeLabel(const Item& item, Vec3 cellCentre) {
    const Camera* camera = Camera::main(world());
    auto* rect = item.label->getComponent<RectTransform>();
    if (!camera || !rect) return;
    // An orthographicSize of 5.4 gives 100 canvas units per world unit.
    const float perUnit = kCanvasHalfHeight / camera->orthographicSize;
    const Vec3 eye = camera->transform().position();
    // The strip is the lowest 22% of the cell, so its middle lies 0.39 of a cell (0.5 - 0.11)
    // below the cell's centre.
    const Vec3 below = cellCentre - Vec3{0, cell * (0.5f - kLabelShare / 2), 0};
    rect->anchoredPosition = {(below.x - eye.x) * perUnit, (below.y - eye.y) * perUnit};
    rect->sizeDelta = {cell * perUnit, cell * kLabelShare * perUnit};
}

void Gallery::begin() {
    const ContentLibrary* content = world().system<SceneManager>().content();
    // Without content the lists stay empty and speaker_ stays null, which PlayClip checks for.
    if (!content) return;
    const AssetLibrary& assets = content->assets();
    for (const Sprite* s : assets.all<Sprite>()) add(s->name(), s, nullptr);
    // Each state's clip needs at least one frame, as the first one sets the item's scale and
    // centring. Items keep pointers into the graphs, so the content must outlive them.
    for (const AnimatorGraph* g : assets.all<AnimatorGraph>())
        for (const AnimatorGraph::State& state : g->states)
            add(g->name() + " (" + state.name + ")", state.clip.frames.front(), &state.clip);
    clips_ = assets.all<AudioClip>();
    speaker_ = &gameObject().addComponent<AudioSource>();
    speaker_->playOnAwake = false;
    layOut();
}

int Gallery::pageCount() const {
    const int perPage = std::max(columns, 1) * std::max(rows, 1);
    // Rounds up: with 84 to a page, 85 items make 2 pages. No items still make 1, so the modulo in
    // NextPage and PreviousPage never divides by zero.
    return std::max(1, (static_cast<int>(items_.size()) + perPage - 1) / perPage);
}

void Gallery::layOut() {
    // The field can be set from outside, so it is brought into range before use.
    page = std::clamp(page, 0, pageCount() - 1);
    const int cols = std::max(columns, 1), perPage = cols * std::max(rows, 1);
    int animated = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Place within the current page: with 84 to a page, on page 1 item 84 gets 0 and item 83
        // gets -1, which hides it.
        const int at = static_cast<int>(i) - page * perPage;
        const bool shown = at >= 0 && at < perPage;
        const Item& item = items_[i];
        item.object->setActive(shown);
        if (item.label) item.label->setActive(shown);
        if (!shown) continue;
        animated += item.clip != nullptr;
        // Row-major from the gallery's position, left to right and downwards; the picture in
        // the upper part of its cell.
        const Vec3 centre{static_cast<float>(at % cols) * cell,
                          -static_cast<float>(at / cols) * cell, 0};
        // Half the label strip, which centres the picture in the 78% of the cell above that strip.
        const float lift = cell * kLabelShare / 2;
        item.object->transform().setLocalPosition(
            {centre.x + item.centring.x, centre.y + lift + item.centring.y, 0});
        // The cell centre is relative to the gallery, while placeLabel compares it with the
        // camera's world position.
        if (item.label) placeLabel(item, transform().position() + centre);
    }
    if (Text* text = caption.get()) {
        text->text = "Gallery page " + std::to_string(page + 1) + " of " +
                     std::to_string(pageCount()) + ": " + std::to_string(items_.size()) +
                     " pieces (" + std::to_string(animated) + " animated here), " +
                     std::to_string(clips_.size()) + " clips" +
                     (playing.empty() ? std::string() : "; playing " + playing);
    }
}

void Gallery::tick() {
    // The clock is shared and not reset on a page change, so a page may open with its clips
    // partway through.
    time_ += static_cast<float>(world().time().deltaTime);
    for (const Item& item : items_) {
        if (!item.clip || !item.object->activeSelf()) continue;
        const AnimatorGraph::Clip& c = *item.clip;
        const float period = c.length() + (c.loop ? 0 : holdSeconds);
        const auto last = static_cast<int>(c.frames.size()) - 1;
        // Wraps the clock to the period, then holds the last frame through any extra time. For 4
        // frames at 10 fps, a length of 0.4 and a hold of 0.6, time 0.75 gives index 7, cut to 3.
        const int frame = std::min(static_cast<int>(std::fmod(time_, period) * c.fps), last);
        item.object->getComponent<SpriteRenderer>()->sprite = c.frames[static_cast<size_t>(frame)];
    }
}

void Gallery::NextPage() {
    page = (page + 1) % pageCount();
    layOut();
}

void Gallery::PreviousPage() {
    // Adding the page count first keeps the sum from going negative: from page 0 of 3, (0 + 3 - 1)
    // % 3 is 2.
    page = (page + pageCount() - 1) % pageCount();
    layOut();
}

void Gallery::PlayClip(int index) {
    if (clips_.empty() || !speaker_) return;
    const auto count = static_cast<int>(clips_.size());
    // The remainder keeps the sign of the index, so the count is added and wrapped again: with 5
    // clips, -1 gives 4 and 5 gives 0.
    clip_ = ((index % count) + count) % count;
    const AudioClip* c = clips_[static_cast<size_t>(clip_)];
    speaker_->clip = c;
    speaker_->play();
    playing = c->name();
    world().system<DebugLog>().write(*this, "", "plays " + playing);
    // Needed for the caption, which names the playing clip.
    layOut();
}

void Gallery::PlayNextClip() {
    // The index starts at -1, so the first call plays clip 0.
    PlayClip(clip_ + 1);
}

}  // namespace engine
