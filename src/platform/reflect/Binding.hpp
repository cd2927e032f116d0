#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/reflect/Value.hpp"

namespace engine {

class World;
class Component;

// A call that content wires to an event (a button's click, an animation event, a purchase
// result): "TARGET/PATH:Type.Operation" with an optional argument after a space: an integer,
// a float, or an object path. Resolved when it fires, so a missing target is simply skipped.
struct Binding {
    std::string targetPath;
    std::string typeName;
    std::string op;
    std::string arg;  // as written; empty: no argument

    // nullopt when the text is not of that form; `why` says what is wrong.
    static std::optional<Binding> parse(std::string_view text, std::string* why = nullptr);
    std::string text() const;

    // Calls the operation with its own argument, or with `override` when given (a slider's
    // value). False when anything is missing; nothing is reported, as the game expects.
    bool fire(World& world, const Value& override = Value()) const;
};

// Checks a list of binding texts as content gives it: "" when every one parses.
std::string checkBindings(const Value& list);

// Reads an argument as the console and bindings write it: integer, float, or object path.
Value parseArgument(World& world, std::string_view text);

}  // namespace engine
