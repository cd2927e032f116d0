#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/Binding.hpp"
#include "platform/reflect/Value.hpp"
// Value's inline constructors need GameObject and Component complete.
#include "platform/scene/Component.hpp"

namespace engine {

class World;

// The parsed form of a list of binding texts ("TARGET/PATH:Type.Operation [ARG]"), kept
// from one firing to the next and parsed again only when the texts change. A text that does
// not parse, like a target that is missing, is skipped.
class BindingList {
  public:
    // `value`, when given, is the argument of every binding that has none of its own.
    void fire(World& world, const std::vector<std::string>& texts, const Value& value = {});

  private:
    std::vector<std::string> source_;
    std::vector<std::optional<Binding>> parsed_;
};

}  // namespace engine
