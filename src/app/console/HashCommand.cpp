// hash: a fingerprint of components' state, to compare two runs in one line.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/console/Args.hpp"
#include "app/console/CommandTable.hpp"
#include "app/console/Lookup.hpp"
#include "app/console/ScriptConsole.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/Component.hpp"

namespace console {

namespace {

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

void fnv1a(uint64_t& h, std::string_view bytes) {
    for (unsigned char b : bytes) {
        h ^= b;
        h *= kFnvPrime;
    }
}

// Every registered field, the most basic registered class first, each in registration order.
void hashFields(uint64_t& h, const engine::Component& c, const engine::TypeInfo& type) {
    if (const engine::TypeInfo* base = type.base()) hashFields(h, c, *base);
    for (const engine::FieldInfo& f : type.fields) {
        fnv1a(h, engine::formatValue(f.get(c)));
        fnv1a(h, "\n");  // so that "1" "23" and "12" "3" differ
    }
}

// hash REF... : FNV-1a 64 of the formatted fields of each component, in the order given.
void hash(ScriptConsole& c, Args& a) {
    if (a.done()) throw ScriptError("expected one or more components (PATH:Type or #Type)");
    std::vector<const engine::Component*> components;
    while (!a.done()) components.push_back(&Lookup::component(c.world(), a.word("component").text));
    uint64_t h = kFnvOffset;
    for (const engine::Component* comp : components) {
        const engine::TypeInfo* type = engine::Registry::instance().of(*comp);
        if (type) hashFields(h, *comp, *type);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    c.out() << "hash = " << text << "\n";
}

}  // namespace

void addHashCommand(CommandTable& table) {
    table.add("hash", hash);
}

}  // namespace console
