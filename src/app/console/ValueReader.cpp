/*
 * Turns the words of a script line into a value of the type a field expects. read() handles the
 * kinds that take several words or none and passes the single-word kinds to one(), which in turn
 * leaves component references to component(). Objects and components are looked up in the world,
 * assets through the finder given to the reader. Input that does not fit ends in a ScriptError, so
 * no partly read value is returned.
 */
#include "app/console/ValueReader.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/console/Lookup.hpp"
#include "app/console/Number.hpp"
#include "app/console/ScriptError.hpp"
#include "platform/scene/World.hpp"

namespace console {

using engine::Kind;
using engine::Value;

namespace {

// Quoting turns the keyword into a plain name, so an object or asset really called none can still
// be reached as "none".
bool isNone(const Token& w) {
    return !w.quoted && w.text == "none";
}

// A float field takes what a float holds; beyond that the number is refused, not made infinite.
float floatInRange(double v, const Token& w) {
    // Checked while still a double, because narrowing a value such as 1e39 to float first would
    // lose the number.
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw ScriptError("number '" + w.raw + "' out of range, expected within +-3.4e38");
    return static_cast<float>(v);
}

// Both bounds are inclusive, and the count is checked before any word is parsed. Callers index the
// result up to `least` without looking at its size.
std::vector<float> numbers(std::span<const Token> words, size_t least, size_t most,
                           const std::string& label) {
    if (words.size() < least || words.size() > most) {
        const std::string count = least == most
                                      ? std::to_string(least)
                                      : std::to_string(least) + " or " + std::to_string(most);
        throw ScriptError(label + " takes " + count + " numbers, got " +
                          std::to_string(words.size()));
    }
    std::vector<float> out;
    for (const Token& w : words) {
        auto v = parseNumber(w.text);
        // A quoted number is refused even when its text would parse.
        if (!v || w.quoted) throw ScriptError("bad number '" + w.raw + "'");
        out.push_back(floatInRange(*v, w));
    }
    return out;
}

}  // namespace

Value ValueReader::read(const engine::FieldType& type, std::span<const Token> words) const {
    switch (type.kind) {
        case Kind::None:
            if (!words.empty()) throw ScriptError("takes no value");
            return {};
        case Kind::Vec2: {
            auto n = numbers(words, 2, 2, "a vector of 2");
            return Value(engine::Vec2{n[0], n[1]});
        }
        case Kind::Vec3: {
            auto n = numbers(words, 2, 3, "a vector of 3");
            // The third number may be left out: `1 2` gives (1, 2, 0).
            return Value(engine::Vec3{n[0], n[1], n.size() > 2 ? n[2] : 0});
        }
        case Kind::Color: {
            auto n = numbers(words, 3, 4, "a colour");
            // Alpha defaults to 1, so `1 0 0` gives (1, 0, 0, 1).
            return Value(engine::Color{n[0], n[1], n[2], n.size() > 3 ? n[3] : 1});
        }
        case Kind::List:
            throw ScriptError("a list cannot be written in a script");
        default:
            break;
    }
    // From here on exactly one word is needed. The message names the second word, the first one
    // that is too many.
    if (words.empty()) throw ScriptError("missing value (" + type.label() + ")");
    if (words.size() > 1) throw ScriptError("unexpected '" + words[1].raw + "'");
    return one(type, words[0]);
}

Value ValueReader::one(const engine::FieldType& type, const Token& w) const {
    const std::string wants = ", expected " + type.label();
    switch (type.kind) {
        case Kind::Int: {
            auto v = w.quoted ? std::nullopt : parseInteger(w.text);
            // Tested before the conversion to int and apart from the parse failure, so 3000000000
            // is reported as out of range rather than as a bad integer.
            if (v && (*v < INT_MIN || *v > INT_MAX))
                throw ScriptError("integer '" + w.raw +
                                  "' out of range, expected -2147483648 to 2147483647");
            if (!v) throw ScriptError("bad integer '" + w.raw + "'" + wants);
            return Value(static_cast<int>(*v));
        }
        case Kind::Float: {
            auto v = w.quoted ? std::nullopt : parseNumber(w.text);
            if (!v) throw ScriptError("bad number '" + w.raw + "'" + wants);
            return Value(floatInRange(*v, w));
        }
        case Kind::Bool:
            if (!w.quoted && (w.text == "true" || w.text == "false"))
                return Value(w.text == "true");
            throw ScriptError("'" + w.raw + "' is not true or false");
        case Kind::String:
            return Value(w.text);
        case Kind::Enum: {
            // An unquoted number from 0 up to INT_MAX - 1 is taken as the value itself. Anything
            // else, including a quoted number, goes on to the search by name.
            if (auto v = w.quoted ? std::nullopt : parseInteger(w.text);
                v && *v >= 0 && *v < INT_MAX)
                return Value(static_cast<int>(*v));
            auto& names = type.enumNames;
            auto it = std::find(names.begin(), names.end(), w.text);
            if (it == names.end()) throw ScriptError("'" + w.raw + "' is not " + type.label());
            // The value is the position in enumNames, so the third name gives 2; the list must be
            // in the order of the enum's values, starting at 0.
            return Value(static_cast<int>(it - names.begin()));
        }
        case Kind::Object:
            if (isNone(w)) return Value(engine::Ref<engine::GameObject>());
            return Value(&Lookup::object(world_, w.text));
        case Kind::Component:
            return component(type, w);
        case Kind::Asset: {
            if (isNone(w)) return Value(static_cast<const engine::Asset*>(nullptr));
            // The finder gets the field's own filter, so an asset of the wrong type can be passed
            // over in the search. Without a finder, every name but `none` fails below.
            const engine::Asset* a = assets_ ? assets_(w.text, type.accepts) : nullptr;
            if (!a) throw ScriptError("no " + type.targetName + " named '" + w.text + "'");
            return Value(a);
        }
        default:
            throw ScriptError("cannot read a value of type " + type.label());
    }
}

Value ValueReader::component(const engine::FieldType& type, const Token& w) const {
    if (isNone(w)) return Value(engine::Ref<engine::Component>());
    engine::Component* c = nullptr;
    // A '#' at the start or a ':' anywhere means the text names a component itself. Otherwise it
    // names an object, and the first component on it that the field accepts is taken; with no
    // filter that is simply the first one.
    if (w.text.starts_with('#') || w.text.find(':') != std::string::npos) {
        c = &Lookup::component(world_, w.text);
    } else {
        engine::GameObject& go = Lookup::object(world_, w.text);
        for (auto& each : go.components())
            if (!type.accepts || type.accepts(each.get())) {
                c = each.get();
                break;
            }
        if (!c) throw ScriptError("'" + w.text + "' has no " + type.targetName);
    }
    // Needed for a component named directly, which has not been filtered yet; one picked from an
    // object has already passed this test.
    if (type.accepts && !type.accepts(c))
        throw ScriptError("'" + w.text + "' is not a " + type.targetName);
    return Value(c);
}

}  // namespace console
