/*
 * Turns the plans of a Blueprint into live objects in two passes that share a queue. The first
 * pass creates objects depth first, applies the overrides a plan carries and queues the components
 * it adds. finish() then works through that queue, resolving references by path from the roots
 * built here. Because of the split, a field may point at an object built after its owner, so every
 * wanted root must be built before finish() is called. The queue keeps pointers into the
 * blueprint, which must stay alive and unchanged until then.
 */
#include "platform/content/BlueprintBuilder.hpp"

#include "platform/content/ContentError.hpp"
#include "platform/content/Template.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

GameObject& BlueprintBuilder::buildRoot(size_t i, Transform* parent) {
    GameObject& go = build(blueprint_.roots.at(i), parent);
    roots_.emplace_back(go);
    return go;
}

// Templates placing templates could nest a tree past what the recursive build and the
// hierarchy walks hold; a file alone stops at the JSON reader's depth.
constexpr int kMaxObjectDepth = 256;

GameObject& BlueprintBuilder::build(const ObjectPlan& plan, Transform* parent) {
    int depth = 0;
    // Counts the parent and its ancestors. With 255 of them the new object is level 256 and still
    // passes; with 256 it throws.
    for (const Transform* p = parent; p; p = p->parent())
        if (++depth >= kMaxObjectDepth)
            throw ContentError(blueprint_.file, plan.path, "",
                               "objects nest more than " + std::to_string(kMaxObjectDepth) +
                                   " levels deep (templates placing templates)");
    // A plan without a template must carry a name, since it is dereferenced here;
    // BlueprintReader::readObject guarantees that.
    GameObject& go = plan.instanceOf ? plan.instanceOf->build(world_, parent)
                                     : world_.createObject(*plan.name, parent);
    // Each override is applied only when the plan has it, so a placed template otherwise keeps the
    // values it was built with.
    if (plan.instanceOf && plan.name) go.setName(*plan.name);
    if (plan.tag) go.setTag(*plan.tag);
    Transform& t = go.transform();
    if (plan.position) t.setLocalPosition(*plan.position);
    if (plan.rotation) t.setLocalRotation(*plan.rotation);
    if (plan.scale) t.setLocalScale(*plan.scale);
    if (plan.active) go.setActive(*plan.active);
    for (const ComponentPlan& c : plan.components) {
        Component& added = go.addComponent(c.type->create());
        if (!c.enabled) added.setEnabled(false);
        // Held through a Ref, so finish() can tell when the component is gone by then and skip it.
        pending_.push_back({Ref<Component>(added), &c, &plan});
    }
    for (const ObjectPlan& child : plan.children) build(child, &t);
    return go;
}

void BlueprintBuilder::finish() {
    for (const Pending& p : pending_) {
        Component* c = p.component.get();
        if (!c) continue;
        for (const FieldPlan& f : p.plan->fields) {
            // Resolving comes first, so the field's check sees the real object or component and
            // not a path. An empty string from the check means the value is accepted; a refused
            // one never reaches the setter.
            const Value value = resolve(f.value, p, f);
            if (f.field->check)
                if (std::string why = f.field->check(value); !why.empty())
                    throw ContentError(blueprint_.file, p.owner->path, f.label, why);
            if (!f.field->set(*c, value))
                throw ContentError(blueprint_.file, p.owner->path, f.label,
                                   "the value does not fit this field");
        }
    }
    // Once every field of the tree is set, so a check may also read what its references hold.
    for (const Pending& p : pending_) {
        const Component* c = p.component.get();
        if (c) validate(*c, *p.plan->type, *p.owner);
    }
    // Emptied so that another finish() does not set the same fields again.
    pending_.clear();
}

// A registered base's check first: the derived class relies on it.
void BlueprintBuilder::validate(const Component& c, const TypeInfo& type,
                                const ObjectPlan& owner) const {
    // The recursion comes before the test for a check of its own, so a type without one still gets
    // its bases' checks.
    if (const TypeInfo* base = type.base()) validate(c, *base, owner);
    if (!type.validate) return;
    if (std::string why = type.validate(c); !why.empty())
        throw ContentError(blueprint_.file, owner.path, "", type.name + ": " + why);
}

Value BlueprintBuilder::resolve(const ValuePlan& v, const Pending& p, const FieldPlan& f) const {
    // Only lists that hold a reference somewhere are resolved item by item; other values were
    // completed on reading and are returned as they are.
    if (v.list) {
        ValueList out;
        for (const ValuePlan& item : v.items) out.push_back(resolve(item, p, f));
        return Value(std::move(out));
    }
    if (!v.ref) return v.ready;
    GameObject& go = findObject(*v.ref, p, f);
    if (!v.ref->component) return Value(&go);
    return Value(&findComponent(go, *v.ref, p, f));
}

// Walks the path from the roots built here, one name at a time. A name that two siblings
// share makes the path ambiguous.
GameObject& BlueprintBuilder::findObject(const RefPlan& ref, const Pending& p,
                                         const FieldPlan& f) const {
    auto fail = [&](const std::string& why) {
        throw ContentError(blueprint_.file, p.owner->path, f.label, why);
    };
    std::vector<GameObject*> level;
    // Only roots made by buildRoot are starting points, so a path begins at such a root's name
    // even when that root was placed under a parent.
    for (const Ref<GameObject>& r : roots_)
        if (r) level.push_back(r.get());
    GameObject* at = nullptr;
    std::string walked;
    for (const std::string& name : ref.segments) {
        GameObject* found = nullptr;
        // The scan goes on after a match, because only the full level shows whether the name is
        // unique. For "Ship/Gun" the first level is the roots, and the second is the children of
        // Ship.
        for (GameObject* g : level) {
            if (g->name() != name) continue;
            if (found)
                fail("the path \"" + ref.text + "\" is ambiguous: more than one \"" + name + "\"" +
                     (walked.empty() ? "" : " under \"" + walked + "\""));
            found = g;
        }
        if (!found) fail("no object at \"" + ref.text + "\"");
        at = found;
        walked += (walked.empty() ? "" : "/") + name;
        level.clear();
        for (Transform* c : at->transform().children()) level.push_back(&c->gameObject());
    }
    // Not null here: splitPath in the field reader yields at least one name, and a name without a
    // match has thrown.
    return *at;
}

Component& BlueprintBuilder::findComponent(GameObject& go, const RefPlan& ref, const Pending& p,
                                           const FieldPlan& f) const {
    auto isNamed = [&](const Component& c) {
        // Climbs the registered bases, so naming a base type also finds a component derived from
        // it.
        for (const TypeInfo* t = Registry::instance().of(c); t; t = t->base())
            if (t == ref.named) return true;
        return false;
    };
    for (const auto& c : go.components()) {
        if (ref.named && !isNamed(*c)) continue;
        if (ref.accepts && !ref.accepts(c.get())) {
            // Without a named type, an unsuitable component is passed over and the search goes on.
            // With one, the first component of that type decides, and a mismatch is an error.
            if (!ref.named) continue;
            throw ContentError(
                blueprint_.file, p.owner->path, f.label,
                ref.named->name + " on \"" + go.path() + "\" is not a " + ref.targetName);
        }
        return *c;
    }
    const std::string what = ref.named ? ref.named->name : ref.targetName;
    throw ContentError(blueprint_.file, p.owner->path, f.label,
                       "no " + what + " on \"" + go.path() + "\"");
}

}  // namespace engine
