/*
 * Keeps one TypeInfo per component type and looks it up by name or by C++ type. Registration
 * creates an entry through add; field and op then search that entry and its registered bases, and
 * callOp checks an argument against an operation before running it.
 */
#include "platform/reflect/Registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "platform/scene/Component.hpp"

namespace engine {

// Built on first use, so static initialisers in other source files can register types in any
// order.
Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

TypeInfo& Registry::add(std::string name, std::type_index type) {
    if (byName_.count(name) || byType_.count(type))
        throw std::logic_error("component type registered twice: " + name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // The maps hold plain pointers to entries owned by types_; these stay valid when the vector
    // grows because each entry has its own allocation.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[std::move(name)] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::of(const Component& c) const {
    return find(typeid(c));
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    std::sort(out.begin(), out.end());
    return out;
}

// Looked up on each call, so a base may be registered after its derived types; an unregistered
// base ends the chain.
const TypeInfo* TypeInfo::base() const {
    return baseType == typeid(void) ? nullptr : Registry::instance().find(baseType);
}

// Own fields are searched before inherited ones, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

bool callOp(Component& target, const OpInfo& op, const Value& arg) {
    if (op.arg.kind == Kind::None) {
        op.call(target, Value());
        return true;
    }
    Value converted = arg;
    // An int 3 reaches a float operation as 3.0f, while an int operation refuses 3.0f.
    if (op.arg.kind == Kind::Float) {
        float f;
        if (!arg.toFloat(f)) return false;
        converted = Value(f);
    } else if (op.arg.kind == Kind::Int || op.arg.kind == Kind::Enum) {
        if (!arg.get<int>()) return false;
    } else if (op.arg.kind == Kind::Object) {
        if (!arg.isNone() && !arg.get<Ref<GameObject>>()) return false;
    }
    op.call(target, converted);
    return true;
}

}  // namespace engine
