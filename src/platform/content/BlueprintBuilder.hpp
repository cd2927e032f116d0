#pragma once

#include <vector>

#include "platform/content/Blueprint.hpp"
#include "platform/scene/Ref.hpp"

namespace engine {

class Component;
class GameObject;
class Transform;
class World;
struct TypeInfo;

// Builds a Blueprint into a world, inside the caller's open World::Batch: the objects first,
// root by root, then, once the whole tree exists, every field with its references resolved.
class BlueprintBuilder {
  public:
    BlueprintBuilder(World& world, const Blueprint& blueprint)
        : world_(world), blueprint_(blueprint) {}

    size_t rootCount() const { return blueprint_.roots.size(); }
    // Root i of the blueprint, with its subtree, under parent (a root when null).
    GameObject& buildRoot(size_t i, Transform* parent = nullptr);
    // Sets every field, then runs each component's registered check. Throws ContentError for
    // a reference that resolves to nothing or a component whose check objects.
    void finish();

  private:
    struct Pending {
        Ref<Component> component;
        const ComponentPlan* plan;
        const ObjectPlan* owner;
    };
    GameObject& build(const ObjectPlan& plan, Transform* parent);
    Value resolve(const ValuePlan& v, const Pending& p, const FieldPlan& f) const;
    GameObject& findObject(const RefPlan& ref, const Pending& p, const FieldPlan& f) const;
    Component& findComponent(GameObject& go, const RefPlan& ref, const Pending& p,
                             const FieldPlan& f) const;
    void validate(const Component& c, const TypeInfo& type, const ObjectPlan& owner) const;

    World& world_;
    const Blueprint& blueprint_;
    std::vector<Ref<GameObject>> roots_;
    std::vector<Pending> pending_;
};

}  // namespace engine
