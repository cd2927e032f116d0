#include "platform/debug/Gallery.hpp"

#include <algorithm>

#include <cmath>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/content/ContentLibrary.hpp"
#include "platform/content/SceneManager.hpp"
#include "platform/debug/DebugLog.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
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
        .field("playing", &Gallery::playing)
        .property<int>("pageCount", [](const Gallery& g) { return g.pageCount(); })
        .op("NextPage", &Gallery::NextPage)
        .op("PreviousPage", &Gallery::PreviousPage)
        .op("PlayClip", &Gallery::PlayClip)
        .op("PlayNextClip", &Gallery::PlayNextClip);

namespace {

// Scaled down to fit the cell, never up: small pieces show at their own size.
float fitScale(const Sprite& s, float cell) {
    const Vec2 size = s.size();
    const float largest = std::max(size.x, size.y);
    return largest > cell ? cell / largest : 1.0f;
}

}  // namespace

void Gallery::add(const std::string& name, const Sprite* first, const AnimatorGraph::Clip* clip) {
    GameObject& go = world().createObject(name, &transform());
    go.addComponent<SpriteRenderer>().sprite = first;
    const float k = first ? fitScale(*first, cell * 0.9f) : 1.0f;
    go.transform().setLocalScale({k, k, 1});
    items_.push_back({&go, clip});
}

void Gallery::begin() {
    const ContentLibrary* content = world().system<SceneManager>().content();
    if (!content) return;
    const AssetLibrary& assets = content->assets();
    for (const Sprite* s : assets.all<Sprite>()) add(s->name(), s, nullptr);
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
    return std::max(1, (static_cast<int>(items_.size()) + perPage - 1) / perPage);
}

void Gallery::layOut() {
    page = std::clamp(page, 0, pageCount() - 1);
    const int cols = std::max(columns, 1), perPage = cols * std::max(rows, 1);
    int animated = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const int at = static_cast<int>(i) - page * perPage;
        const bool shown = at >= 0 && at < perPage;
        GameObject& go = *items_[i].object;
        go.setActive(shown);
        if (!shown) continue;
        animated += items_[i].clip != nullptr;
        // Row-major from the gallery's position, left to right and downwards.
        go.transform().setLocalPosition(
            {static_cast<float>(at % cols) * cell, -static_cast<float>(at / cols) * cell, 0});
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
    time_ += static_cast<float>(world().time().deltaTime);
    for (const Item& item : items_) {
        if (!item.clip || !item.object->activeSelf()) continue;
        const AnimatorGraph::Clip& c = *item.clip;
        const float period = c.length() + (c.loop ? 0 : holdSeconds);
        const auto last = static_cast<int>(c.frames.size()) - 1;
        const int frame = std::min(static_cast<int>(std::fmod(time_, period) * c.fps), last);
        item.object->getComponent<SpriteRenderer>()->sprite = c.frames[static_cast<size_t>(frame)];
    }
}

void Gallery::NextPage() {
    page = (page + 1) % pageCount();
    layOut();
}

void Gallery::PreviousPage() {
    page = (page + pageCount() - 1) % pageCount();
    layOut();
}

void Gallery::PlayClip(int index) {
    if (clips_.empty() || !speaker_) return;
    const auto count = static_cast<int>(clips_.size());
    clip_ = ((index % count) + count) % count;
    const AudioClip* c = clips_[static_cast<size_t>(clip_)];
    speaker_->clip = c;
    speaker_->play();
    playing = c->name();
    world().system<DebugLog>().write(*this, "", "plays " + playing);
    layOut();
}

void Gallery::PlayNextClip() {
    PlayClip(clip_ + 1);
}

}  // namespace engine
