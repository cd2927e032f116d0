#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorGraph.hpp"
#include "platform/content/Template.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace ranged_fixture {

inline const engine::Sprite& dot() {
    static const engine::Sprite sprite("dot", "art/dot.svg", {0, 0, 10, 10});
    return sprite;
}

// A one-state graph that only knows the given triggers; nothing consumes them, so a test sees
// every trigger set since it last reset it.
inline std::unique_ptr<engine::AnimatorGraph> triggerGraph(
    std::initializer_list<std::string> triggers) {
    auto g = std::make_unique<engine::AnimatorGraph>("graph");
    for (const auto& t : triggers) g->parameters.push_back({t});
    engine::AnimatorGraph::State idle{"Idle", {}};
    idle.clip.frames = {&dot()};
    g->states.push_back(idle);
    return g;
}

// A template written in code: the builder makes the root under `parent`.
class CodeTemplate : public engine::Template {
  public:
    using Build = std::function<engine::GameObject&(engine::World&, engine::Transform*)>;
    CodeTemplate(std::string name, Build build)
        : Template(std::move(name)), build_(std::move(build)) {}
    engine::GameObject& build(engine::World& w, engine::Transform* parent) const override {
        return build_(w, parent);
    }

  private:
    Build build_;
};

inline engine::Collider2D& box(engine::GameObject& go, engine::Vec2 size, bool trigger) {
    auto& c = go.addComponent<engine::Collider2D>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

}  // namespace ranged_fixture
