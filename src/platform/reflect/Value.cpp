/*
 * Turns values, field types and C++ type names into readable text, and widens integers to floats.
 * formatValue hands the variant to Formatter, which picks an overload by the alternative held and
 * sends floating-point parts through formatFloat. FieldType::label describes the type a field
 * expects instead of a value.
 */
#include "platform/reflect/Value.hpp"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/reflect/FieldType.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace engine {

bool Value::toFloat(float& out) const {
    // The comma expression stores the number and then yields true; out stays untouched when
    // neither type matches.
    if (auto* f = get<float>()) return out = *f, true;
    if (auto* i = get<int>()) return out = static_cast<float>(*i), true;
    return false;
}

// Nine significant digits are enough to tell any two different floats apart: 5 prints as "5" and
// 0.1f as "0.100000001". The longest result fits in 32 bytes with room to spare.
std::string formatFloat(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}

namespace {
struct Formatter {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return formatFloat(f); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vec2 v) const { return formatFloat(v.x) + " " + formatFloat(v.y); }
    std::string operator()(Vec3 v) const {
        return formatFloat(v.x) + " " + formatFloat(v.y) + " " + formatFloat(v.z);
    }
    std::string operator()(Color c) const {
        return formatFloat(c.r) + " " + formatFloat(c.g) + " " + formatFloat(c.b) + " " +
               formatFloat(c.a);
    }
    std::string operator()(const Ref<GameObject>& r) const { return r ? r->path() : "none"; }
    // Prints the path of the owning object, so two components of one object read the same.
    std::string operator()(const Ref<Component>& r) const {
        return r ? r->gameObject().path() : "none";
    }
    std::string operator()(const Asset* a) const { return a ? a->name() : "none"; }
    std::string operator()(const ValueList& l) const { return std::to_string(l.size()); }
};
}  // namespace

std::string formatValue(const Value& v) {
    return std::visit(Formatter{}, v.v);
}

std::string FieldType::label() const {
    switch (kind) {
        case Kind::None:
            return "nothing";
        case Kind::Int:
            return "integer";
        case Kind::Float:
            return "number";
        case Kind::Bool:
            return "boolean";
        case Kind::String:
            return "string";
        case Kind::Vec2:
            return "vector of 2";
        case Kind::Vec3:
            return "vector of 3";
        case Kind::Color:
            return "colour";
        case Kind::Object:
            return "object path";
        case Kind::Component:
            return "reference to " + targetName;
        case Kind::Asset:
            return targetName + " name";
        case Kind::Enum:
            return "one of the names of " + targetName;
        // Recurses into the element type, so a list of integers reads "list of integer".
        case Kind::List:
            return "list of " + (element ? element->label() : "?");
    }
    return "?";
}

// Gives the bare class name: "engine::Camera" becomes "Camera". If demangling fails, the raw type
// name is used.
std::string detail::className(const std::type_info& t) {
    int status = 0;
    // The demangler allocates its text with malloc, so it must be released with free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string n = status == 0 && d ? d.get() : t.name();
    auto colon = n.rfind("::");
    return colon == std::string::npos ? n : n.substr(colon + 2);
}

}  // namespace engine
