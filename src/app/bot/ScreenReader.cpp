/*
 * Answers what is visible by querying the world's objects afresh at each call. Battlefield queries
 * go through collect(), which filters sprite renderers, while HUD queries go through
 * shownObject(), which finds an object by path and rejects inactive or dying ones. Only the path
 * lookup is cached; a value that cannot be read comes back empty, and the caller chooses the
 * fallback.
 */
#include "app/bot/ScreenReader.hpp"

#include <cstdlib>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace bot {

namespace {

constexpr std::string_view kFallenLayer = "Dead";

}  // namespace

engine::Vec2 ScreenReader::toScreen(engine::Vec2 world) const {
    const engine::Camera* cam = engine::Camera::main(world_);
    return cam ? cam->worldToScreen(engine::Vec3(world)) : world;
}

template <class Keep>
std::vector<Seen> ScreenReader::collect(Keep keep) const {
    std::vector<Seen> out;
    for (const engine::SpriteRenderer* r : world_.findAll<engine::SpriteRenderer>()) {
        const engine::GameObject& go = r->gameObject();
        // An object waiting to be destroyed can still be found, so it is dropped here before the
        // bot could aim at it or tap it.
        if (go.destroyPending() || r->sortingLayerName == kFallenLayer || !keep(go)) continue;
        const engine::Vec2 at = go.transform().position().xy();
        out.push_back({&go, go.name(), go.tag(), at, toScreen(at)});
    }
    return out;
}

std::vector<Seen> ScreenReader::sprites(std::string_view kind) const {
    return collect(
        [kind](const engine::GameObject& go) { return kind.empty() || go.tag() == kind; });
}

std::vector<Seen> ScreenReader::named(std::string_view name) const {
    return collect([name](const engine::GameObject& go) { return go.name() == name; });
}

std::optional<Seen> ScreenReader::object(std::string_view path) const {
    const engine::GameObject* go = shownObject(path);
    if (!go) return std::nullopt;
    const engine::Vec2 at = go->transform().position().xy();
    return Seen{go, go->name(), go->tag(), at, toScreen(at)};
}

const engine::GameObject* ScreenReader::shownObject(std::string_view path) const {
    auto it = found_.find(path);
    if (it == found_.end()) it = found_.emplace(std::string(path), nullptr).first;
    // A path that found nothing stays in the map as an empty reference, so it is searched again on
    // each call and an object created later is still picked up.
    if (!it->second) it->second = world_.find(path);
    const engine::GameObject* go = it->second.get();
    return go && go->activeInHierarchy() && !go->destroyPending() ? go : nullptr;
}

bool ScreenReader::shown(std::string_view path) const {
    return shownObject(path) != nullptr;
}

std::optional<engine::Vec2> ScreenReader::button(std::string_view path) const {
    const engine::GameObject* go = shownObject(path);
    if (!go) return std::nullopt;
    const auto* b = go->getComponent<engine::Button>();
    const auto* rect = go->getComponent<engine::RectTransform>();
    if (!b || !rect || !b->isInteractable()) return std::nullopt;
    return rect->center();
}

std::optional<std::string> ScreenReader::text(std::string_view path) const {
    const engine::GameObject* go = shownObject(path);
    const auto* t = go ? go->getComponent<engine::Text>() : nullptr;
    // The label must itself be enabled, since its object can be active while the text is switched
    // off.
    if (!t || !t->isActiveAndEnabled()) return std::nullopt;
    return t->text;
}

std::optional<double> ScreenReader::number(std::string_view path) const {
    const std::optional<std::string> t = text(path);
    // An empty text has to be refused here: strtod would stop at its start, which is also its end,
    // and the check below would let it pass as 0.
    if (!t || t->empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(t->c_str(), &end);
    // The whole text must be the number: "12" gives 12, but "12%" stops at the sign and gives
    // nothing.
    if (end != t->c_str() + t->size()) return std::nullopt;
    return value;
}

std::optional<float> ScreenReader::bar(std::string_view path) const {
    const engine::GameObject* go = shownObject(path);
    const auto* image = go ? go->getComponent<engine::Image>() : nullptr;
    if (!image) return std::nullopt;
    return image->fillAmount();
}

}  // namespace bot
