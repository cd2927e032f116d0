/*
 * Converts one JSON value into a ValuePlan according to the field's declared type. Plain values,
 * enums and assets are finished here. References to objects and components stay as parsed paths,
 * because their targets exist only once the tree is built; BlueprintBuilder resolves them. Lists
 * recurse through read() for each item and stay unfinished only if an item does. Errors carry just
 * a reason, and the caller adds the file, object and field.
 */
#include "platform/content/FieldReader.hpp"

#include <limits>

#include "platform/content/AssetLibrary.hpp"
#include "platform/content/ContentError.hpp"
#include "platform/content/JsonFile.hpp"
#include "platform/reflect/FieldType.hpp"
#include "platform/reflect/Registry.hpp"

namespace engine {

using nlohmann::json;

namespace {

[[noreturn]] void fail(std::string why) {
    throw ContentError("", "", "", std::move(why));
}

std::string shown(const json& j) {
    return jsonfile::excerpt(j);
}

[[noreturn]] void expected(const std::string& what, const json& j) {
    fail("expected " + what + ", got " + shown(j));
}

// An array of `min` to `max` numbers, missing ones taken from `fill`.
std::vector<float> numbers(const json& j, size_t min, size_t max, const std::string& what,
                           std::vector<float> fill) {
    // `fill` must hold at least `max` numbers, since it is overwritten in place. For a Vec3, [4,
    // 5] over {0, 0, 0} gives {4, 5, 0}.
    if (!j.is_array() || j.size() < min || j.size() > max) expected(what, j);
    for (size_t i = 0; i < j.size(); ++i) {
        const auto v = jsonfile::floatOf(j[i]);
        if (!v) expected(what + " " + jsonfile::kFloatRange, j);
        fill[i] = *v;
    }
    return fill;
}

int integer(const json& j, const std::string& what) {
    // Tests the JSON kind and not the value, so 2.0 is refused as a float. An integer that doesn't
    // fit gets its own message below.
    if (!j.is_number_integer()) expected(what, j);
    const auto v = jsonfile::intOf(j);
    if (!v)
        fail("integer out of range (expected " + std::string(jsonfile::kIntRange) +
             "): " + shown(j));
    return *v;
}

Value readEnum(const json& j, const FieldType& type) {
    const auto& names = type.enumNames;
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    if (j.is_string()) {
        // The value of a name is its position in the list: with names Low and High, "High" becomes
        // 1.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get<std::string>()) return Value(int(i));
        fail(shown(j) + " is not one of " + (list.empty() ? "the names" : list));
    }
    const int v = integer(j, "a name of " + type.targetName + " or an integer");
    // Integers must be valid positions too, but an enum registered without names takes any int.
    if (!names.empty() && (v < 0 || size_t(v) >= names.size()))
        fail(std::to_string(v) + " is not a value of " + type.targetName + " (" + list + ")");
    return Value(v);
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t at = 0;
    while (true) {
        size_t slash = path.find('/', at);
        // At the last name slash is npos, and substr cuts the oversized count down to the rest of
        // the string. "A/B" gives A and B, while "A/", "/A" and "A//B" each produce an empty name
        // and fail.
        out.push_back(path.substr(at, slash - at));
        if (out.back().empty()) fail("bad path \"" + path + "\": empty name");
        if (slash == std::string::npos) return out;
        at = slash + 1;
    }
}

}  // namespace

ValuePlan FieldReader::read(const json& j, const FieldType& type) const {
    ValuePlan out;
    switch (type.kind) {
        case Kind::Int:
            out.ready = Value(integer(j, "an integer"));
            break;
        case Kind::Float:
            if (!j.is_number()) expected("a number", j);
            // A number that floatOf can't represent gets a message about the range, apart from the
            // one for a wrong kind.
            if (!jsonfile::floatOf(j))
                expected("a number " + std::string(jsonfile::kFloatRange), j);
            out.ready = Value(*jsonfile::floatOf(j));
            break;
        case Kind::Bool:
            if (!j.is_boolean()) expected("true or false", j);
            out.ready = Value(j.get<bool>());
            break;
        case Kind::String:
            if (!j.is_string()) expected("a string", j);
            out.ready = Value(j.get<std::string>());
            break;
        case Kind::Vec2: {
            auto n = numbers(j, 2, 2, "[x, y]", {0, 0});
            out.ready = Value(Vec2{n[0], n[1]});
            break;
        }
        case Kind::Vec3: {
            auto n = numbers(j, 2, 3, "[x, y, z]", {0, 0, 0});
            out.ready = Value(Vec3{n[0], n[1], n[2]});
            break;
        }
        case Kind::Color: {
            // Alpha may be left out and is then 1.
            auto n = numbers(j, 3, 4, "[r, g, b, a]", {1, 1, 1, 1});
            out.ready = Value(Color{n[0], n[1], n[2], n[3]});
            break;
        }
        case Kind::Enum:
            out.ready = readEnum(j, type);
            break;
        case Kind::Object:
        case Kind::Component:
            // References and lists return their own plan, as they may need more than `ready`.
            return readReference(j, type);
        case Kind::Asset:
            out.ready = readAsset(j, type);
            break;
        case Kind::List:
            if (!type.element) fail("list of unknown type");
            return readList(j, *type.element);
        case Kind::None:
            fail("this field cannot be set from content");
    }
    return out;
}

ValuePlan FieldReader::readList(const json& j, const FieldType& element) const {
    if (!j.is_array()) expected("a list", j);
    ValuePlan out;
    ValueList ready;
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            out.items.push_back(read(j[i], element));
        } catch (const ContentError& e) {
            // Nested lists add a prefix at each level, as in "item 2: item 0: ...".
            fail("item " + std::to_string(i) + ": " + e.why());
        }
        const ValuePlan& item = out.items.back();
        // One reference or unfinished list among the items is enough to keep the whole list for
        // the builder.
        out.list = out.list || item.ref || item.list;
        ready.push_back(item.ready);
    }
    // With nothing left to resolve, the list collapses into one ready value: [1, 2, 3] is stored
    // as a single ValueList and the separate items are dropped.
    if (!out.list) {
        out.items.clear();
        out.ready = Value(std::move(ready));
    }
    return out;
}

ValuePlan FieldReader::readReference(const json& j, const FieldType& type) const {
    ValuePlan out;
    // A null leaves both `ref` and `ready` unset, so the builder passes an empty Value to the
    // field.
    if (j.is_null()) return out;
    const bool component = type.kind == Kind::Component;
    if (!j.is_string()) expected(component ? "\"PATH\" or \"PATH:Type\"" : "an object path", j);
    auto ref = std::make_shared<RefPlan>();
    ref->text = j.get<std::string>();
    ref->component = component;
    ref->targetName = type.targetName;
    ref->accepts = type.accepts;
    std::string path = ref->text;
    if (component) {
        // Only component references split off a type; in an object path a colon is part of the
        // name. "Ship/Gun:Turret" gives the path "Ship/Gun" and the type Turret. Without a colon
        // no type is named, and the builder takes the first component the field accepts.
        auto colon = path.rfind(':');
        if (colon != std::string::npos) {
            const std::string typeName = path.substr(colon + 1);
            // A misspelt type fails already on reading, while a wrong path shows up only when the
            // tree is built.
            ref->named = Registry::instance().find(typeName);
            if (!ref->named) fail("no component type \"" + typeName + "\"");
            path = path.substr(0, colon);
        }
    }
    if (path.empty()) fail("empty path");
    ref->segments = splitPath(path);
    out.ref = std::move(ref);
    return out;
}

Value FieldReader::readAsset(const json& j, const FieldType& type) const {
    // A typed null pointer and not an empty Value, so the field still receives an asset value.
    if (j.is_null()) return Value(static_cast<const Asset*>(nullptr));
    if (!j.is_string()) expected("the name of a " + type.targetName, j);
    const std::string name = j.get<std::string>();
    // The field's own filter goes into the search, so the result is an asset this field accepts.
    // The plan stores just the pointer, and the library must outlive it.
    const Asset* a = assets_.find(name, type.accepts);
    if (!a) fail("no " + type.targetName + " named \"" + name + "\"");
    return Value(a);
}

}  // namespace engine
