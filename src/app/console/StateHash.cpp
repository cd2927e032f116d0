/*
 * Reduces a world or a single component to one 64-bit number by turning each value into text and
 * feeding its bytes to addText(). The result builds up in h_ over successive calls and depends on
 * their order, so reordering components, children or fields changes the hash.
 */
#include "app/console/StateHash.hpp"

#include <cstdio>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace console {

namespace {

constexpr uint64_t kFnvPrime = 0x100000001b3ull;

void fields(StateHash& h, const engine::Component& c, const engine::TypeInfo& type) {
    if (const engine::TypeInfo* base = type.base()) fields(h, c, *base);
    for (const engine::FieldInfo& f : type.fields) h.addText(engine::formatValue(f.get(c)));
}

void object(StateHash& h, const engine::GameObject& go) {
    h.addText(go.path());
    // The object's own flag, not whether its parents are active.
    h.addText(go.activeSelf() ? "on" : "off");
    const engine::Transform& t = go.transform();
    h.addText(engine::formatValue(t.position()));
    h.addText(engine::formatValue(t.rotation()));
    h.addText(engine::formatValue(t.localScale()));
    for (const auto& c : go.components()) {
        const engine::TypeInfo* type = engine::Registry::instance().of(*c);
        // Unregistered components are skipped whole, so two worlds that differ only in those hash
        // alike.
        if (!type) continue;
        h.addText(type->name);
        fields(h, *c, *type);
    }
    for (const engine::Transform* child : t.children()) object(h, child->gameObject());
}

}  // namespace

void StateHash::addText(std::string_view text) {
    for (unsigned char b : text) {
        h_ ^= b;
        h_ *= kFnvPrime;
    }
    // A separator, so that "1" "23" and "12" "3" differ.
    h_ ^= static_cast<unsigned char>('\n');
    // The multiplication wraps modulo 2^64, as unsigned arithmetic does; the hash relies on it.
    h_ *= kFnvPrime;
}

void StateHash::add(const engine::Component& component) {
    // An unregistered component adds nothing and leaves the hash unchanged.
    if (const engine::TypeInfo* type = engine::Registry::instance().of(component))
        fields(*this, component, *type);
}

void StateHash::addWorld(const engine::World& world) {
    for (const engine::GameObject* root : world.roots()) object(*this, *root);
}

std::string StateHash::hex() const {
    // 16 digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h_));
    return text;
}

}  // namespace console
