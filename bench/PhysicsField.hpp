#pragma once

// The physics benchmark's field, built the same way in our engine and in Box2D 2.4: moving
// trigger circles crossing an 80 x 20 field and bouncing off its walls by code, and falling
// solid circles that wrap back to the top. Both sides see the same numbers, so their
// contacts can be compared pair by pair.

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Random.hpp"
#include "platform/math/Vec.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/scene/World.hpp"

namespace bench {

using engine::Vec2;

constexpr float kHalfWidth = 40, kHalfHeight = 10, kRadius = 0.5f, kStep = 0.02f;
constexpr float kGravity = -9.81f;
constexpr int kFallers = 100;

struct Start {
    Vec2 position, velocity;
};

struct Layout {
    std::vector<Start> movers, fallers;
};

inline Layout makeLayout(int movers, uint64_t seed = 42) {
    engine::Random random(seed);
    auto place = [&] {
        return Vec2{random.range(-kHalfWidth, kHalfWidth), random.range(-kHalfHeight, kHalfHeight)};
    };
    Layout layout;
    for (int i = 0; i < movers; ++i)
        layout.movers.push_back({place(), {random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f)}});
    for (int i = 0; i < kFallers; ++i) layout.fallers.push_back({place(), {}});
    return layout;
}

// The walls turn a mover back; the same rule on both sides.
inline void bounce(Vec2 p, Vec2& v) {
    if ((p.x < -kHalfWidth && v.x < 0) || (p.x > kHalfWidth && v.x > 0)) v.x = -v.x;
    if ((p.y < -kHalfHeight && v.y < 0) || (p.y > kHalfHeight && v.y > 0)) v.y = -v.y;
}

// A faller below the field starts again above it, at rest. Both places are out of every
// mover's reach: Box2D finds contacts before it moves, so it would see a pair at the place
// the faller was put that ours, finding them after the move, never sees.
inline bool wrap(Vec2& p) {
    if (p.y >= -kHalfHeight - 2) return false;
    p.y = kHalfHeight + 2;
    return true;
}

// Counts the pairs: every pair reaches both objects, so each call is half a pair.
struct Tally : engine::Component {
    uint64_t* calls[2] = {};
    void contactBegin(engine::Collider2D&) override { ++*calls[0]; }
    void contactEnd(engine::Collider2D&) override { ++*calls[1]; }
};

class OurField {
  public:
    explicit OurField(const Layout& layout) : physics_(world_.system<engine::Physics2D>()) {
        for (const Start& s : layout.movers) add(s, true);
        for (const Start& s : layout.fallers) add(s, false);
    }

    void step() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            engine::Rigidbody2D& b = *bodies_[i];
            Vec2 p = b.transform().position().xy();
            if (i < movers_) {
                bounce(p, b.velocity);
            } else if (wrap(p)) {
                b.transform().setPosition(p);
                b.velocity = {};
            }
        }
        physics_.fixedStep();
    }

    engine::Collider2D* query(Vec2 p) { return physics_.pointQuery(p); }
    Vec2 pos(size_t i) const { return colliders_[i]->transform().position().xy(); }
    bool touching(size_t a, size_t b) const {
        return physics_.touching(*colliders_[a], *colliders_[b]);
    }
    size_t contactCount() const { return physics_.contactCount(); }
    size_t indexOf(const engine::Collider2D& c) const {
        return size_t(std::find(colliders_.begin(), colliders_.end(), &c) - colliders_.begin());
    }
    uint64_t begins() const { return calls_[0] / 2; }
    uint64_t ends() const { return calls_[1] / 2; }
    void resetCounts() { calls_[0] = calls_[1] = 0; }

  private:
    void add(const Start& s, bool mover) {
        engine::GameObject& go = world_.createObject(mover ? "Mover" : "Faller");
        go.transform().setPosition(s.position);
        auto& c = go.addComponent<engine::Collider2D>();
        c.shape = engine::Collider2D::Shape::Circle;
        c.radius = kRadius;
        c.isTrigger = mover;
        auto& b = go.addComponent<engine::Rigidbody2D>();
        b.bodyType = mover ? engine::Rigidbody2D::BodyType::Kinematic
                           : engine::Rigidbody2D::BodyType::Dynamic;
        b.velocity = s.velocity;
        auto& t = go.addComponent<Tally>();
        t.calls[0] = &calls_[0];
        t.calls[1] = &calls_[1];
        colliders_.push_back(&c);
        bodies_.push_back(&b);
        if (mover) ++movers_;
    }

    engine::World world_;
    engine::Physics2D& physics_;
    std::vector<engine::Collider2D*> colliders_;
    std::vector<engine::Rigidbody2D*> bodies_;
    size_t movers_ = 0;
    uint64_t calls_[2] = {};
};

// In Box2D 2.4 two kinematic sensors never report each other, so the movers are dynamic
// bodies with no gravity whose velocity is set every step. Fallers collide with sensors
// only, as solid pairs report nothing on our side. Continuous collision is off: nothing here
// needs it, and it would only slow Box2D down.
class Box2DField : public b2ContactListener {
  public:
    explicit Box2DField(const Layout& layout) : world_(b2Vec2(0, kGravity)) {
        world_.SetContactListener(this);
        world_.SetContinuousPhysics(false);
        for (const Start& s : layout.movers) add(s, true);
        for (const Start& s : layout.fallers) add(s, false);
        velocities_.resize(layout.movers.size());
        for (size_t i = 0; i < velocities_.size(); ++i) velocities_[i] = layout.movers[i].velocity;
    }

    // Contacts at the positions this step starts from, then the move, as Box2D orders it.
    void step(float dt = kStep) {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            b2Body* b = bodies_[i];
            Vec2 p{b->GetPosition().x, b->GetPosition().y};
            if (i < velocities_.size()) {
                bounce(p, velocities_[i]);
                b->SetLinearVelocity(b2Vec2(velocities_[i].x, velocities_[i].y));
            } else if (wrap(p)) {
                b->SetTransform(b2Vec2(p.x, p.y), 0);
                b->SetLinearVelocity(b2Vec2(0, 0));
            }
        }
        world_.Step(dt, 8, 3);
    }
    // Contacts at the positions the last step moved to, where ours are taken.
    void catchUp() { world_.Step(0, 8, 3); }

    // The lowest-numbered fixture holding the point, as our tie rule would pick it.
    b2Fixture* query(Vec2 p) {
        struct Probe : b2QueryCallback {
            b2Vec2 point;
            b2Fixture* best = nullptr;
            bool ReportFixture(b2Fixture* f) override {
                if ((!best || f->GetUserData().pointer < best->GetUserData().pointer) &&
                    f->TestPoint(point))
                    best = f;
                return true;
            }
        } probe;
        probe.point = b2Vec2(p.x, p.y);
        b2AABB box;
        box.lowerBound = probe.point;
        box.upperBound = probe.point;
        world_.QueryAABB(&probe, box);
        return probe.best;
    }

    Vec2 pos(size_t i) const { return {bodies_[i]->GetPosition().x, bodies_[i]->GetPosition().y}; }
    std::vector<std::pair<size_t, size_t>> touchingPairs() {
        std::vector<std::pair<size_t, size_t>> out;
        for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext())
            if (c->IsTouching())
                out.push_back(std::minmax(size_t(c->GetFixtureA()->GetUserData().pointer),
                                          size_t(c->GetFixtureB()->GetUserData().pointer)));
        return out;
    }
    uint64_t begins() const { return begins_; }
    uint64_t ends() const { return ends_; }
    void resetCounts() { begins_ = ends_ = 0; }

    void BeginContact(b2Contact*) override { ++begins_; }
    void EndContact(b2Contact*) override { ++ends_; }

  private:
    void add(const Start& s, bool mover) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.position.x, s.position.y);
        def.linearVelocity.Set(s.velocity.x, s.velocity.y);
        def.gravityScale = mover ? 0.0f : 1.0f;
        def.allowSleep = false;
        b2Body* body = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kRadius;
        b2FixtureDef fix;
        fix.shape = &circle;
        fix.density = 1;  // with none, a body does not fall
        fix.isSensor = mover;
        fix.filter.categoryBits = mover ? 1 : 2;
        fix.filter.maskBits = mover ? 3 : 1;
        fix.userData.pointer = bodies_.size();
        body->CreateFixture(&fix);
        bodies_.push_back(body);
    }

    b2World world_;
    std::vector<b2Body*> bodies_;
    std::vector<Vec2> velocities_;
    uint64_t begins_ = 0, ends_ = 0;
};

}  // namespace bench
