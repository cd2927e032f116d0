#pragma once

// Spells on top of the smallest live battle: flames and stones built in code, with an
// animator graph that knows the "FireOff" and "Hit" triggers so tests can read them.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorGraph.hpp"
#include "platform/content/Template.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/scene/World.hpp"
#include "spells/SpellAnim.hpp"
#include "spells/Stone.hpp"
#include "units/fixtures/BattleFixture.hpp"

namespace spell_fixture {

using battle_fixture::kDt;

// One state and the two triggers the spells set; no transition consumes them. It outlives
// every world, whose animators point at it.
inline const engine::AnimatorGraph& spellGraph() {
    static const engine::Sprite frame{"spell", "art/spell.svg", engine::PixelRect{0, 0, 8, 8}};
    static const engine::AnimatorGraph* graph = [] {
        static engine::AnimatorGraph g{"Spell"};
        using Type = engine::AnimatorGraph::Parameter::Type;
        g.parameters = {{"FireOff", Type::Trigger}, {"Hit", Type::Trigger}};
        engine::AnimatorGraph::State burning;
        burning.name = "Burning";
        burning.clip.frames = {&frame};
        g.states.push_back(burning);
        return &g;
    }();
    return *graph;
}

// A stone as the rock fall's templates make it: a falling trigger with its animation driver.
class StoneTemplate : public engine::Template {
  public:
    explicit StoneTemplate(std::string name) : Template(std::move(name)) {}
    engine::GameObject& build(engine::World& world, engine::Transform* parent) const override {
        engine::GameObject& go = world.createObject(name(), parent);
        auto& c = go.addComponent<engine::Collider2D>();
        c.size = {0.4f, 0.4f};
        c.isTrigger = true;
        go.addComponent<engine::Rigidbody2D>();
        go.addComponent<engine::Animator>().graph = &spellGraph();
        go.addComponent<hillhold::SpellAnim>();
        go.addComponent<hillhold::Stone>();
        placed.push_back(&go);
        placedAt.push_back(world.time().time);
        return go;
    }
    mutable std::vector<engine::Ref<engine::GameObject>> placed;
    mutable std::vector<double> placedAt;  // scaled game time of each placement
};

class SpellTest : public battle_fixture::BattleTest {
  protected:
    // An object that plays the spell graph through a SpellAnim, with the component C, and
    // flames under it (inactive until lit) carrying a trigger with this tag.
    template <class C>
    C& flames(const std::string& tag, float burnTime, engine::Vec3 at = {1000, 1000}) {
        engine::GameObject& go = world.createObject("FireWall");
        go.addComponent<engine::Animator>().graph = &spellGraph();
        go.addComponent<hillhold::SpellAnim>();
        C& c = go.addComponent<C>();
        engine::GameObject& fire = world.createObject("Flames", &go.transform());
        fire.setTag(tag);
        fire.transform().setPosition(at);
        trigger(fire, 1.0f);
        fire.setActive(false);
        c.FireSpell = &fire;
        c.SlowTimeLength = burnTime;
        return c;
    }

    static engine::Animator& animatorOn(const engine::Component& c) {
        return *c.getComponent<engine::Animator>();
    }
};

}  // namespace spell_fixture
