#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {
class World;
}  // namespace engine

namespace bot {

// Something drawn in the battlefield, as a player sees it: what it is (its name, and the kind
// its picture shows, the tag) and where. `who` tells the same drawing apart from frame to
// frame; the bot only compares it.
struct Seen {
    engine::Ref<const engine::GameObject> who;
    std::string name;
    std::string kind;
    engine::Vec2 world;
    engine::Vec2 screen;
};

// What is on the screen, read from what the renderer and the UI would draw: active sprite
// renderers (not the fallen, drawn on the "Dead" layer), and the HUD's shown buttons, texts
// and bars. The bot sees the game only through this: no hidden fields, no game operations.
class ScreenReader {
  public:
    explicit ScreenReader(engine::World& world) : world_(world) {}

    // Every drawn sprite of that kind (tag), or every one with an empty kind, in draw order.
    std::vector<Seen> sprites(std::string_view kind = {}) const;
    // Drawn sprites named so (a template's objects carry its name).
    std::vector<Seen> named(std::string_view name) const;
    // Where an object is drawn (the castle, the archer), when it is shown.
    std::optional<Seen> object(std::string_view path) const;

    // Whether a HUD object is shown.
    bool shown(std::string_view path) const;
    // The centre of a shown button that takes presses, in screen pixels.
    std::optional<engine::Vec2> button(std::string_view path) const;
    // A shown label's text.
    std::optional<std::string> text(std::string_view path) const;
    // A shown label read as a number.
    std::optional<double> number(std::string_view path) const;
    // How full a shown bar is, 0 to 1.
    std::optional<float> bar(std::string_view path) const;

    // Screen pixels of a world point through the main camera (the point itself without one).
    engine::Vec2 toScreen(engine::Vec2 world) const;

  private:
    const engine::GameObject* shownObject(std::string_view path) const;
    template <class Keep>
    std::vector<Seen> collect(Keep keep) const;

    engine::World& world_;
    // HUD objects by path, found once: the HUD lives as long as its scene (a reference to one
    // that has gone reads none and is looked up again).
    mutable std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> found_;
};

}  // namespace bot
