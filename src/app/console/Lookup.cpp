/*
 * Turns the names in script words into references to live engine objects, which stay owned by the
 * world. component() is the full path: it splits the text, then relies on type(), object() and
 * componentOn(). Failures throw ScriptError, except in componentOn(), whose null lets each caller
 * word its own message.
 */
#include "app/console/Lookup.hpp"

#include <string>

#include "app/console/ScriptError.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace console {

using engine::Registry;

engine::GameObject& Lookup::object(engine::World& world, std::string_view path) {
    if (path.empty()) throw ScriptError("missing object path");
    engine::GameObject* go = world.find(path);
    if (!go) throw ScriptError("no object '" + std::string(path) + "'");
    return *go;
}

const engine::TypeInfo& Lookup::type(std::string_view name) {
    const engine::TypeInfo* t = Registry::instance().find(name);
    if (!t) throw ScriptError("unknown component type '" + std::string(name) + "'");
    return *t;
}

// Climbs from each component's type through its bases, so asking for a base type finds a derived
// component. Types match by address, which needs one TypeInfo per type.
engine::Component* Lookup::componentOn(const engine::GameObject& go, const engine::TypeInfo& type) {
    for (auto& c : go.components()) {
        for (const engine::TypeInfo* t = Registry::instance().of(*c); t; t = t->base())
            if (t == &type) return c.get();
    }
    return nullptr;
}

engine::Component& Lookup::component(engine::World& world, std::string_view text) {
    if (text.starts_with('#')) {
        const engine::TypeInfo& t = type(text.substr(1));
        engine::Component* c = world.findFirst(t.type);
        if (!c) throw ScriptError("no active " + t.name);
        return *c;
    }
    // The last colon splits, so "a:b:Door" means type Door on object "a:b".
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos)
        throw ScriptError("expected PATH:Type or #Type, got '" + std::string(text) + "'");
    const engine::TypeInfo& t = type(text.substr(colon + 1));
    engine::GameObject& go = object(world, text.substr(0, colon));
    engine::Component* c = componentOn(go, t);
    if (!c) throw ScriptError("'" + std::string(text.substr(0, colon)) + "' has no " + t.name);
    return *c;
}

}  // namespace console
