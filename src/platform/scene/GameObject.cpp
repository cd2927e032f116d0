/*
 * Links an object to its World: activity changes are passed on, and a new component is attached
 * here before the World registers it.
 */
#include "platform/scene/GameObject.hpp"

#include "platform/scene/Component.hpp"
#include "platform/scene/World.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    world_.setActive(*this, active);
}

// Built from the leaf up by prepending: "sword", then "hand/sword", then "goblin/hand/sword".
std::string GameObject::path() const {
    std::string p = name_;
    for (Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

// Owner and list are set before added(), which may run init() and onEnable() at once, and those
// may use gameObject() or getComponent().
Component& GameObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    world_.added(ref);
    return ref;
}

}  // namespace engine
