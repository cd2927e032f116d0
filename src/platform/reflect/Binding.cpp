/*
 * Turns binding text into a call on a component. parse splits the text and checks type and
 * operation against the registry, but not the target, which may not exist yet. fire looks
 * everything up again at the moment of the call and reads the argument then. checkBindings runs
 * parse over a list for its error message.
 */
#include "platform/reflect/Binding.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace engine {

std::optional<Binding> Binding::parse(std::string_view text, std::string* why) {
    auto fail = [&](const char* msg) -> std::optional<Binding> {
        if (why) *why = msg;
        return std::nullopt;
    };
    Binding b;
    auto space = text.find(' ');
    std::string_view call = text.substr(0, space);
    // Everything after the first space, so an argument may contain spaces itself.
    if (space != std::string_view::npos) b.arg = std::string(text.substr(space + 1));
    // The last colon counts and the dot is sought after it, so a path may hold both.
    // "a.b/c:Door.open 3" gives target "a.b/c", type "Door", operation "open" and argument "3".
    auto colon = call.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return fail("expected TARGET:Type.Operation");
    auto dot = call.find('.', colon);
    if (dot == std::string_view::npos || dot == colon + 1 || dot + 1 == call.size())
        return fail("expected TARGET:Type.Operation");
    b.targetPath = std::string(call.substr(0, colon));
    b.typeName = std::string(call.substr(colon + 1, dot - colon - 1));
    b.op = std::string(call.substr(dot + 1));
    if (!Registry::instance().find(b.typeName)) return fail("unknown component type");
    if (!Registry::instance().find(b.typeName)->op(b.op)) return fail("unknown operation");
    return b;
}

std::string Binding::text() const {
    std::string t = targetPath + ":" + typeName + "." + op;
    return arg.empty() ? t : t + " " + arg;
}

std::string checkBindings(const Value& list) {
    const auto* items = list.get<ValueList>();
    // A value that is not a list raises no complaint, nor does an entry that is not a string.
    if (!items) return {};
    for (size_t i = 0; i < items->size(); ++i) {
        const auto* text = (*items)[i].get<std::string>();
        std::string why;
        if (text && !Binding::parse(*text, &why))
            return "binding " + std::to_string(i) + " \"" + *text + "\": " + why;
    }
    return {};
}

Value parseArgument(World& world, std::string_view text) {
    if (text.empty()) return {};
    int i = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The whole text must be used up. "12" is an int, "12.5" stops at the dot and goes on to
    // float, as does a number too big for int, and "12a" ends up as an object path.
    if (ec == std::errc() && p == text.data() + text.size()) return Value(i);
    // strtof: the browser's standard library has no floating from_chars.
    const std::string s(text);
    char* end = nullptr;
    // strtof skips leading white space, which the check below refuses, so " 1.5" is not read as a
    // number.
    const float f = std::strtof(s.c_str(), &end);
    if (end == s.c_str() + s.size() && !s.empty() &&
        !std::isspace(static_cast<unsigned char>(s[0])))
        return Value(f);
    // An empty object reference, unlike the value without content that empty text gives.
    if (text == "none") return Value(Ref<GameObject>());
    return Value(world.find(text));
}

bool Binding::fire(World& world, const Value& override) const {
    const TypeInfo* type = Registry::instance().find(typeName);
    if (!type) return false;
    const OpInfo* o = type->op(op);
    GameObject* target = world.find(targetPath);
    if (!o || !target) return false;
    // The first component of the named type, or of one derived from it, takes the call, and its
    // result is final.
    for (auto& c : target->components())
        for (const TypeInfo* t = Registry::instance().of(*c); t; t = t->base())
            if (t == type) {
                Value v = override.isNone() ? parseArgument(world, arg) : override;
                return callOp(*c, *o, v);
            }
    return false;
}

}  // namespace engine
